// The window's text boxes as the user meets them: they hold texts of any length, pasted or
// typed, and the drawings read the whole text; Qt's own texts in them (the context menus)
// are Japanese like the rest of the window.
#include <QClipboard>
#include <QMenu>

#include "FormFixture.h"
#include "controls/QtTranslations.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/TestFigure.h"

namespace {

// Blanks and then "7": reads as 7, and only when the whole text arrives.
QString blanksThenSeven(int length)
{
    return QString(length - 1, QLatin1Char(' ')) + QLatin1Char('7');
}

// Replaces the focused box's whole text by the clipboard, as Ctrl+A and Ctrl+V do.
void pasteOver(const QString& text)
{
    QApplication::clipboard()->setText(text);
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
}

QLineEdit* box(Form1Window& w, const QString& name)
{
    const std::map<QString, QLineEdit*> boxes{
        {"Edit1", w.Edit1},   {"Edit2", w.Edit2},   {"Edit5", w.Edit5},   {"Edit6", w.Edit6},
        {"Edit7", w.Edit7},   {"Edit8", w.Edit8},   {"Edit9", w.Edit9},   {"Edit10", w.Edit10},
        {"Edit11", w.Edit11}, {"Edit12", w.Edit12}, {"Edit3", w.Edit3},   {"SpinEdit1", w.SpinEdit1->editor()},
        {"SpinEdit2", w.SpinEdit2->editor()},
    };
    return boxes.at(name);
}

// The box's text in the set of texts the drawings read.
std::string* field(StimulusBoxes& texts, const QString& name)
{
    const std::map<QString, std::string*> fields{
        {"Edit1", &texts.lineLength},  {"Edit2", &texts.lineWidth},  {"Edit5", &texts.frameGray},
        {"Edit6", &texts.fillGray},    {"Edit7", &texts.frameWidth}, {"Edit8", &texts.finWidth},
        {"Edit9", &texts.finGray},     {"Edit10", &texts.finLength}, {"Edit11", &texts.finAngle},
        {"Edit12", &texts.pairGap},    {"SpinEdit1", &texts.compLength}, {"SpinEdit2", &texts.compHeight},
    };
    const auto at = fields.find(name);
    return at == fields.end() ? nullptr : at->second;
}

bool samePicture(const TImage* shown, const TBitmap& expected)
{
    return shown->Picture().bytes() == expected.bytes();
}

} // namespace

class TestTextBoxes : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    // Past Qt's default limit of 32,767 characters: a pasted text arrives whole, and both
    // drawings read it as the value it spells (7), as if "7" had been typed.
    void longTextsInBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        for (const char* name : {"Edit1", "Edit2", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11",
                                 "Edit12", "Edit3", "SpinEdit1", "SpinEdit2"})
            QTest::addRow("%s, 40,000 characters", name) << QString(name) << 40'000;
        for (const char* name : {"Edit11", "Edit6", "Edit3", "SpinEdit1"})
            QTest::addRow("%s, 1,000,000 characters", name) << QString(name) << 1'000'000;
    }
    void longTextsInBoxes()
    {
        QFETCH(QString, name);
        QFETCH(int, length);
        ErrorRecorder errors;
        auto w = openForm();
        const QString text = blanksThenSeven(length);
        box(*w, name)->setFocus();
        pasteOver(text); // into Edit6 that starts a new series, reading every box
        QCOMPARE(box(*w, name)->text().size(), text.size());
        QVERIFY(box(*w, name)->text() == text);

        // Next trial would write SpinEdit1 itself; there the comparison drawing alone reads it.
        if (name != "SpinEdit1")
            runHandler([&] { w->form().Button1Click(&w->form()); });
        runHandler([&] { w->form().Button2Click(&w->form()); });
        QCOMPARE(errors.texts, QStringList());

        StimulusBoxes expected;
        expected.compLength = w->SpinEdit1->Text().toStdString();
        if (std::string* typed = field(expected, name))
            typed->assign(1, '7');
        TBitmap test, comparison;
        drawTestFigure(test, comparison, expected, fkInward);
        drawComparisonBar(comparison, expected);
        QVERIFY(samePicture(w->Image1, test));
        QVERIFY(samePicture(w->Image2, comparison));
    }

    // A level cell of the grid takes a long pasted text whole through its cell editor before
    // Start, and the response that reaches that level reads it.
    void longTextInALevelCell_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("40,000 characters") << 40'000;
        QTest::newRow("1,000,000 characters") << 1'000'000;
    }
    void longTextInALevelCell()
    {
        QFETCH(int, length);
        ErrorRecorder errors;
        auto w = openForm();
        const int column = w->series().order()[1] + 1;
        TStringGrid* grid = w->StringGrid1;
        // The cell chosen without a click: two rows' clicks on one place come close enough
        // together to count as a double click, which would open the editor already.
        grid->setCurrentCell(0, column);
        grid->setFocus();
        press(Qt::Key_F2);
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        const QString text = blanksThenSeven(length);
        pasteOver(text);
        press(Qt::Key_Return);
        QCOMPARE(grid->Cells(column, LevelRow).size(), std::size_t(length));
        QVERIFY(grid->Cells(column, LevelRow) == text.toStdString());

        w->Button4->setFocus();
        press(Qt::Key_Return); // Start
        pressKeypad(Qt::Key_8);
        QCOMPARE(errors.texts, QStringList());
        QCOMPARE(w->series().trialIndex(), 1);
        QCOMPARE(w->SpinEdit1->Text(), QString("7"));
        QCOMPARE(drawnWidth(w->Image2), 7);
    }

    // Qt's own items in the right-click menus of a text box and of a spin box are Japanese.
    void contextMenusInJapanese_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("text box") << "Edit1";
        QTest::newRow("spin box") << "SpinEdit2";
    }
    void contextMenusInJapanese()
    {
        QFETCH(QString, name);
        QVERIFY2(installQtJapanese(*qApp), "Qt's Japanese translation (qtbase_ja) is installed");
        auto w = openForm();
        QLineEdit* edit = box(*w, name);
        edit->setFocus();
        QContextMenuEvent event(QContextMenuEvent::Mouse, edit->rect().center(), edit->mapToGlobal(edit->rect().center()));
        QApplication::sendEvent(edit, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList items;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                items << action->text();
        menu->close();
        QVERIFY(items.size() >= 6); // undo, redo, cut, copy, paste, delete, select all
        for (const QString& item : items) {
            QVERIFY2(!item.contains(QRegularExpression("Undo|Redo|Cut|Copy|Paste|Delete|Select")),
                     qPrintable("an English item: " + item));
            QVERIFY2(item.contains(QRegularExpression("[\\x{3040}-\\x{30FF}\\x{4E00}-\\x{9FFF}]")),
                     qPrintable("no Japanese in: " + item));
        }
        // The window's own texts are not translated.
        QCOMPARE(w->BitBtn1->text(), QString("閉じる(&C)"));
        QCOMPARE(w->windowTitle(), QString("基礎実験・ミュラー・リヤー錯視の測定（恒常法）"));
    }
};

QTEST_MAIN(TestTextBoxes)
#include "test_text_boxes.moc"
