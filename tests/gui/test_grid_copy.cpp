// The result grid to a spreadsheet: Ctrl+C on the grid, or "コピー" in its context menu,
// copies every cell as tab-separated text; a cell being edited copies its own selection; the
// grid takes nothing pasted.
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include "FormFixture.h"

namespace {

const QString Levels = "\t100\t110\t120\t130\t140\t150\t160\t170\t180\t190\t200\n";

// The judgment row as copied: "判断", then the judgment under each level, tab-separated.
QString judgmentLine(const QStringList& judgments)
{
    return "判断\t" + judgments.join('\t') + "\n";
}

QPoint centreOf(TStringGrid* grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

// A click on a judgment cell gives the grid the focus without editing anything.
void focusGrid(Form1Window& w)
{
    QTest::mouseClick(w.StringGrid1->viewport(), Qt::LeftButton, {}, centreOf(w.StringGrid1, 1, 6));
    QCOMPARE(QApplication::focusWidget(), w.StringGrid1);
}

// A cell editor open on the grid.
bool editing(TStringGrid* grid)
{
    for (const QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return true;
    return false;
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// Opens the grid's context menu as a right click does, notes the items it shows and chooses the
// first one by the keyboard.
void chooseFromContextMenu(TStringGrid* grid, QStringList& items)
{
    QTimer::singleShot(0, [&items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            if (action->isVisible())
                items << action->text();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at = centreOf(grid, 1, 3);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
}

// Answers count levels in the order shown: keypad 8 on the even trials, 2 on the odd ones.
// Gives the judgment row expected, level by level.
QStringList answer(Form1Window& w, int count)
{
    QStringList expected(LevelCount, QString());
    for (int i = 0; i < count; ++i) {
        const int level = w.series().order()[i];
        pressKeypad(i % 2 == 0 ? Qt::Key_8 : Qt::Key_2);
        expected[level] = i % 2 == 0 ? "大" : "小";
    }
    return expected;
}

} // namespace

class TestGridCopy : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QLocale::setDefault(QLocale::c());
        QGuiApplication::clipboard()->setText("before");
    }

    // After a complete series, a partly answered one and none: the copied text is the grid
    // as shown, by the key and by the menu alike, in UTF-8 with a line feed at the end.
    void copiesTheWholeGrid_data()
    {
        QTest::addColumn<int>("answers");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("complete series, Ctrl+C") << 11 << false;
        QTest::newRow("complete series, menu") << 11 << true;
        QTest::newRow("four answers then Stop, Ctrl+C") << 4 << false;
        QTest::newRow("one answer then Stop, menu") << 1 << true;
        QTest::newRow("no answer yet") << 0 << false;
    }
    void copiesTheWholeGrid()
    {
        QFETCH(int, answers);
        QFETCH(bool, byMenu);
        ErrorRecorder errors;
        auto w = openForm();
        press(Qt::Key_Return); // Start
        const QStringList expected = answer(*w, answers);
        if (answers < LevelCount)
            w->Button5->click(); // Stop
        QCOMPARE(judgments(*w), expected);

        focusGrid(*w);
        if (byMenu) {
            QStringList items;
            chooseFromContextMenu(w->StringGrid1, items);
            QCOMPARE(items, (QStringList{"コピー", "結果を記録…", "集計とグラフ…", "上段の 8 と 2 でも答える"}));
        } else {
            press(Qt::Key_C, Qt::ControlModifier);
        }
        const QString text = Levels + judgmentLine(expected);
        QCOMPARE(clipboardText(), text);
        QCOMPARE(QGuiApplication::clipboard()->mimeData()->data("text/plain"), text.toUtf8());
        // Copying takes nothing from the grid and starts no edit.
        QCOMPARE(judgments(*w), expected);
        QVERIFY(!editing(w->StringGrid1));
        QVERIFY(errors.texts.isEmpty());
    }

    // A level typed into row 0 is copied as it reads, the other cells around it as before;
    // the Ctrl+C right after the edit is the grid's again.
    void copiesAnEditedLevel()
    {
        ErrorRecorder errors;
        auto w = openForm();
        TStringGrid* grid = w->StringGrid1;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(grid, 0, 3));
        QTest::keyClicks(nullptr, "abc 7");
        press(Qt::Key_Return);
        QCOMPARE(grid->Cells(3, 0), std::string("abc 7"));
        QCOMPARE(QApplication::focusWidget(), grid);
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboardText(), QString("\t100\t110\tabc 7\t130\t140\t150\t160\t170\t180\t190\t200\n") +
                                      judgmentLine(QStringList(LevelCount, QString())));
        QVERIFY(errors.texts.isEmpty());
    }

    // While a cell is being edited, Ctrl+C copies the editor's selected text, not the grid.
    void copyInsideTheCellEditor()
    {
        auto w = openForm();
        TStringGrid* grid = w->StringGrid1;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(grid, 0, 2));
        press(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString("110"));
        editor->setSelection(1, 2);
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboardText(), QString("10"));
        QVERIFY(editing(grid));
        press(Qt::Key_Escape);
        QCOMPARE(grid->Cells(2, 0), std::string("110"));
    }

    // The grid is no paste target: Ctrl+V on it, with a cell or a range selected, changes
    // no cell and opens no editor.
    void pasteChangesNothing_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("a copied grid") << Levels + judgmentLine(QStringList(LevelCount, "大"));
        QTest::newRow("one word") << "999";
    }
    void pasteChangesNothing()
    {
        QFETCH(QString, clipboard);
        ErrorRecorder errors;
        auto w = openForm();
        TStringGrid* grid = w->StringGrid1;
        press(Qt::Key_Return); // Start
        answer(*w, 3);
        w->Button5->click();
        focusGrid(*w);
        press(Qt::Key_C, Qt::ControlModifier);
        const QString before = clipboardText();

        QGuiApplication::clipboard()->setText(clipboard);
        press(Qt::Key_V, Qt::ControlModifier);
        press(Qt::Key_Right, Qt::ShiftModifier); // a range of two cells
        press(Qt::Key_V, Qt::ControlModifier);
        press(Qt::Key_Insert, Qt::ShiftModifier);
        QVERIFY(!editing(grid));
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(QString::fromStdString(grid->text()), before);
        QCOMPARE(clipboardText(), clipboard);
        QVERIFY(errors.texts.isEmpty());
    }
};

QTEST_MAIN(TestGridCopy)
#include "test_grid_copy.moc"
