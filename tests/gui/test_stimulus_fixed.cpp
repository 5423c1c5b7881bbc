// While a series runs, the boxes that define the figure and the bar, the two spin boxes and
// the grid's levels take no edits, by any way the user has to edit them: every row of the
// results file then holds the level the grid names and the figure that was drawn, and the
// bar shown is that level. Stop (or the eleventh answer) frees them again.
#include <QClipboard>
#include <QTemporaryDir>
#include <QToolButton>

#include "FormFixture.h"
#include "recording/RecordingControl.h"
#include "results/ResultsCsv.h"

namespace {

QPoint centreOf(const TStringGrid* grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

// Every text the stimulus is read from, to see that an edit left them all as they were.
QStringList stimulusTexts(const Form1Window& w)
{
    QStringList texts;
    for (const QLineEdit* box :
         {w.Edit1, w.Edit2, w.Edit5, w.Edit6, w.Edit7, w.Edit8, w.Edit9, w.Edit10, w.Edit11, w.Edit12})
        texts << box->text();
    texts << w.SpinEdit1->Text() << w.SpinEdit2->Text();
    for (int column = 1; column <= LevelCount; ++column)
        texts << QString::fromStdString(w.StringGrid1->Cells(column, LevelRow));
    return texts;
}

// One way of editing mid-series, with the mouse and the keyboard as a user does it.
void edit(Form1Window& w, const QString& how)
{
    TStringGrid* grid = w.StringGrid1;
    const int nextLevelColumn = w.series().order()[w.series().trialIndex()] + 1;
    if (how == "typing into a figure box") {
        QTest::mouseClick(w.Edit7, Qt::LeftButton);
        pressKeypad(Qt::Key_2);
    } else if (how == "pasting into a figure box") {
        QApplication::clipboard()->setText("12");
        QTest::mouseClick(w.Edit1, Qt::LeftButton);
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_V, Qt::ControlModifier);
        press(Qt::Key_Delete);
        press(Qt::Key_Backspace);
    } else if (how == "typing into the inside brightness") {
        QTest::mouseClick(w.Edit6, Qt::LeftButton);
        pressKeypad(Qt::Key_9);
    } else if (how == "typing into the comparison length") {
        QTest::mouseClick(w.SpinEdit1->editor(), Qt::LeftButton);
        press(Qt::Key_End);
        pressKeypad(Qt::Key_1);
        pressKeypad(Qt::Key_2);
        pressKeypad(Qt::Key_3);
    } else if (how == "pasting a negative comparison length") {
        QApplication::clipboard()->setText("-238");
        QTest::mouseClick(w.SpinEdit1->editor(), Qt::LeftButton);
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_V, Qt::ControlModifier);
    } else if (how == "the up key in the bar's height") {
        QTest::mouseClick(w.SpinEdit2->editor(), Qt::LeftButton);
        press(Qt::Key_Up);
        press(Qt::Key_Up);
    } else if (how == "the spin buttons") {
        QTest::mouseClick(w.SpinEdit1->upButton(), Qt::LeftButton);
        QTest::mouseClick(w.SpinEdit2->downButton(), Qt::LeftButton);
    } else if (how == "typing into the next level's cell") {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(grid, LevelRow, nextLevelColumn));
        for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_Return})
            press(key);
    } else if (how == "a double click on the next level's cell") {
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centreOf(grid, LevelRow, nextLevelColumn));
        pressKeypad(Qt::Key_9);
        press(Qt::Key_Return);
    } else if (how == "F2 on the next level's cell") {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centreOf(grid, LevelRow, nextLevelColumn));
        press(Qt::Key_F2);
        press(Qt::Key_Backspace);
        press(Qt::Key_Return);
    }
}

// Answers until the series is over, each after checking that the bar shown is the level the
// grid names for it.
void answerToTheEnd(Form1Window& w)
{
    while (w.series().trialIndex() < LevelCount) {
        QCOMPARE(QString::number(drawnWidth(w.Image2)), levelOfTrial(w, w.series().trialIndex()));
        pressKeypad(w.series().trialIndex() % 2 ? Qt::Key_2 : Qt::Key_8);
    }
}

// The rows of the results file against the grid: each at the level of its trial's column
// with its judgment there, and all with the figure and bar height of the first.
void rowsAgreeWithTheGrid(Form1Window& w, const QString& path)
{
    w.recording().waitWritten();
    const std::vector<Judgment> rows = readResultsFile(QFile::encodeName(path).toStdString());
    QCOMPARE(rows.size(), std::size_t(LevelCount));
    for (int i = 0; i < LevelCount; ++i) {
        const int column = w.series().order()[i] + 1;
        QCOMPARE(QString::number(rows[i].compLength), QString::fromStdString(w.StringGrid1->Cells(column, LevelRow)));
        QCOMPARE(QString::fromStdString(w.StringGrid1->Cells(column, JudgmentRow)), rows[i].longer ? "大" : "小");
        QCOMPARE(rows[i].figure, rows[0].figure);
        QCOMPARE(rows[i].compHeight, rows[0].compHeight);
    }
    QCOMPARE(rows[0].figure.frameWidth, 1);
    QCOMPARE(rows[0].figure.lineLength, 150);
}

} // namespace

class TestStimulusFixed : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    // Start, an answer, an edit, a click on the response button, the other ten answers.
    void editsMidSeriesChangeNothing_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how :
             {"typing into a figure box", "pasting into a figure box", "typing into the inside brightness",
              "typing into the comparison length", "pasting a negative comparison length",
              "the up key in the bar's height", "the spin buttons", "typing into the next level's cell",
              "a double click on the next level's cell", "F2 on the next level's cell"})
            QTest::newRow(how) << QString(how);
    }
    void editsMidSeriesChangeNothing()
    {
        QFETCH(QString, how);
        QTemporaryDir folder;
        const QString path = folder.filePath("r.csv");
        ErrorRecorder errors;
        auto w = openForm();
        w->recordingControl()->start(QFile::encodeName(path).toStdString());
        press(Qt::Key_Return); // Start
        pressKeypad(Qt::Key_8);
        const QStringList before = stimulusTexts(*w);
        const auto order = w->series().order();

        edit(*w, how);
        QCOMPARE(stimulusTexts(*w), before);
        QCOMPARE(w->series().order(), order);
        QCOMPARE(w->series().trialIndex(), 1);
        QCOMPARE(buttons(*w), QString("--P"));

        QTest::mouseClick(w->Button2, Qt::LeftButton);
        answerToTheEnd(*w);
        rowsAgreeWithTheGrid(*w, path);
        QCOMPARE(buttons(*w), QString("N--"));
        QCOMPARE(QApplication::focusWidget(), w->Button1);
        QVERIFY(errors.texts.isEmpty());

        // Free again once the series is over.
        edit(*w, how);
        QVERIFY(stimulusTexts(*w) != before);
    }

    // Stop frees the boxes; Start fixes them again, at the values then in them.
    void stopFreesStartFixes()
    {
        auto w = openForm();
        press(Qt::Key_Return); // Start
        pressKeypad(Qt::Key_8);
        QTest::mouseClick(w->Button5, Qt::LeftButton); // Stop
        edit(*w, "typing into a figure box");
        QCOMPARE(w->Edit7->text(), QString("12"));
        for (QLineEdit* box : {w->Edit1, w->Edit7, w->SpinEdit1->editor(), w->SpinEdit2->editor()})
            QVERIFY(!box->isReadOnly());
        QVERIFY(w->SpinEdit1->upButton()->isEnabled());

        w->Button1->click(); // Next trial
        w->Button4->click(); // Start
        for (QLineEdit* box : {w->Edit1, w->Edit7, w->SpinEdit1->editor(), w->SpinEdit2->editor()})
            QVERIFY(box->isReadOnly());
        QVERIFY(!w->SpinEdit1->upButton()->isEnabled());
        QVERIFY(!w->Edit3->isReadOnly()); // the picture's path is no part of the stimulus
        QVERIFY(!(w->StringGrid1->item(LevelRow, 1)->flags() & Qt::ItemIsEditable));
        QVERIFY(w->StringGrid1->item(JudgmentRow, 1)->flags() & Qt::ItemIsEditable);
    }

    // A series answered after a click on the response button, without Start: the first
    // answer fixes the stimulus as Start would, and the eleventh leaves Start off and Next
    // trial focused.
    void seriesWithoutStart()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("r.csv");
        ErrorRecorder errors;
        auto w = openForm();
        w->recordingControl()->start(QFile::encodeName(path).toStdString());
        QTest::mouseClick(w->Button2, Qt::LeftButton);
        pressKeypad(Qt::Key_2);
        QCOMPARE(buttons(*w), QString("--P"));
        const QStringList before = stimulusTexts(*w);
        edit(*w, "typing into the comparison length");
        edit(*w, "typing into the next level's cell");
        QCOMPARE(stimulusTexts(*w), before);

        QTest::mouseClick(w->Button2, Qt::LeftButton);
        answerToTheEnd(*w);
        rowsAgreeWithTheGrid(*w, path);
        QCOMPARE(buttons(*w), QString("N--"));
        QCOMPARE(QApplication::focusWidget(), w->Button1);
        QVERIFY(errors.texts.isEmpty());
    }
};

QTEST_MAIN(TestStimulusFixed)
#include "test_stimulus_fixed.moc"
