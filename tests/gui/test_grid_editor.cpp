// A cell editor of the result grid still open when an action writes the grid: Edit6 changed
// by a key sent to it while the editor has the keyboard runs Next trial, which empties the
// judgment row. The editor ends first: its text goes into its own cell and nowhere else,
// then the action writes, so the new series starts with an empty judgment row; an edited
// level stays. Qt has nothing to warn about. The series is stopped first: mid-series
// neither the inside brightness nor a level cell takes edits.
#include <QRadioButton>

#include "FormFixture.h"
#include "controls/TRadioGroup.h"

namespace {

QStringList& qtMessages()
{
    static QStringList messages;
    return messages;
}

void recordMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        qtMessages() << message;
}

// Every cell's text, column by column.
QStringList allCells(const Form1Window& w)
{
    QStringList cells;
    for (int column = 0; column <= LevelCount; ++column)
        for (int row = 0; row < 2; ++row)
            cells << QString::fromStdString(w.StringGrid1->Cells(column, row));
    return cells;
}

int cellIndex(int column, int row)
{
    return column * 2 + row;
}

} // namespace

class TestGridEditor : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    void editorOpenWhileNextTrialRewrites_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("badBox"); // a box made not an integer first: Next trial fails
        QTest::addColumn<QString>("cellAfter");
        QTest::newRow("judgment cell") << int(JudgmentRow) << "x" << "" << "";
        QTest::newRow("level cell") << int(LevelRow) << "95" << "" << "95";
        QTest::newRow("judgment cell, Next trial fails") << int(JudgmentRow) << "x" << "Edit1" << "";
        QTest::newRow("level cell, Next trial fails") << int(LevelRow) << "95" << "Edit9" << "95";
    }
    void editorOpenWhileNextTrialRewrites()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, badBox);
        QFETCH(QString, cellAfter);
        ErrorRecorder errors;
        auto w = openForm();
        press(Qt::Key_Return); // Start
        pressKeypad(Qt::Key_8);
        pressKeypad(Qt::Key_2);
        QTest::mouseClick(w->Button5, Qt::LeftButton); // Stop
        if (badBox == "Edit1")
            w->Edit1->setText("abc");
        if (badBox == "Edit9")
            w->Edit9->setText("abc");
        const int column = 3;
        QTest::mouseClick(w->StringGrid1->viewport(), Qt::LeftButton, {},
                          w->StringGrid1->visualRect(w->StringGrid1->model()->index(row, column)).center());
        for (QChar c : typed) // the first key opens the editor, the others go into it
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        const QModelIndex edited = w->StringGrid1->model()->index(row, column);
        QVERIFY2(w->StringGrid1->indexWidget(edited), "the cell editor is open");
        QStringList expected = allCells(*w);

        qtMessages().clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
        QTest::keyClick(w->Edit6, Qt::Key_End);
        QTest::keyClick(w->Edit6, Qt::Key_Backspace); // "25": Next trial
        if (QApplication::focusWidget())
            QTest::mouseClick(w->Button4, Qt::LeftButton); // the focus leaves the grid if it was there
        qInstallMessageHandler(previous);

        QVERIFY2(qtMessages().isEmpty(), qPrintable(qtMessages().join('\n')));
        QVERIFY2(!w->StringGrid1->indexWidget(edited), "the cell editor is closed");
        QCOMPARE(w->series().trialIndex(), 0);
        for (int k = 1; k <= LevelCount; ++k)
            expected[cellIndex(k, JudgmentRow)] = ""; // Next trial empties the judgment row
        expected[cellIndex(column, row)] = cellAfter;
        QCOMPARE(allCells(*w), expected);
        QCOMPARE(errors.texts.size(), badBox.isEmpty() ? 0 : 1);
    }
};

QTEST_MAIN(TestGridEditor)
#include "test_grid_editor.moc"
