// The steps of a series on a stand-in for the window: what each step writes into the grid
// and the comparison box, which drawings it runs, the buttons and focus it leaves, and what a
// failure leaves behind.
#include <QtTest>

#include <algorithm>
#include <map>
#include <set>

#include "runtime/Exceptions.h"
#include "series/Random.h"
#include "series/TrialSeries.h"

namespace {

// The window's part in a series, on plain fields. The comparison box holds its text and runs
// the comparison drawing inside a write that changes it, as the window's spin box does.
class FakeWindow : public SeriesControls {
public:
    // Grid cells keyed by column and row; a cell never written reads as empty text.
    std::map<std::pair<int, int>, std::string> cells;
    // The box text before any series, which nextTrial is expected to replace with the first level
    // of the order.
    std::string compLengthText = "150";
    // Before any series, Stop is the only button that is off.
    std::map<SeriesButton, bool> enabled{{SeriesButton::NextTrial, true},
                                         {SeriesButton::Start, true},
                                         {SeriesButton::Stop, false},
                                         {SeriesButton::Response, true}};
    // Name of the button holding focus, or "window" once the focused button has been turned off.
    QString focus = "Start";
    // Box writes and drawings in the order they happen, so tests can compare whole call sequences.
    QStringList calls;
    // Setting these makes the matching drawing throw an EConvertError, to test what a failing step
    // leaves behind.
    bool comparisonFails = false;
    bool testFails = false;

    std::string cell(int column, int row) const override
    {
        const auto it = cells.find({column, row});
        return it == cells.end() ? std::string() : it->second;
    }
    void setCell(int column, int row, const std::string& text) override { cells[{column, row}] = text; }

    // As with the spin box, a value whose text equals the current text changes nothing and draws
    // nothing; only a real change is logged and redraws inside the write, and the text is stored
    // before that drawing runs, so a throwing drawing leaves the new text in place.
    void setCompLength(std::int32_t value) override
    {
        const std::string text = std::to_string(value);
        if (text == compLengthText)
            return;
        compLengthText = text;
        calls << "write " + QString::fromStdString(text);
        drawComparisonPicture();
    }
    void drawComparisonPicture() override
    {
        calls << "comparison";
        if (comparisonFails)
            throw EConvertError("'x' は整数ではありません");
    }
    void drawTestPicture() override
    {
        calls << "test";
        if (testFails)
            throw EConvertError("'y' は整数ではありません");
    }
    void setButtonEnabled(SeriesButton button, bool on) override
    {
        // Turning off the focused button moves focus to the window, which is how a test sees that
        // focus left a button without reaching another.
        if (!on && focus == name(button))
            focus = "window";
        enabled[button] = on;
    }
    void focusButton(SeriesButton button) override
    {
        // Focusing a button that is off fails the test; QVERIFY only returns from this method, but
        // the failure is still recorded.
        QVERIFY(enabled[button]);
        focus = name(button);
    }
    // Each judgment as "trial answer level-in-the-box".
    QStringList judgedAt;
    // Captures the box text at the moment of the call, so a judgment reported after the box has
    // moved on would show the wrong level.
    void judged(int trial, bool longer) override
    {
        judgedAt << QStringLiteral("%1 %2 %3")
                        .arg(trial)
                        .arg(longer ? "大" : "小")
                        .arg(QString::fromStdString(compLengthText));
    }

    // The boxes and levels fixed while a series runs.
    bool fixed = false;
    void fixStimulus(bool f) override
    {
        // A call that repeats the current state fails the test, so the series must report only
        // changes.
        QVERIFY(f != fixed); // told only of a change
        fixed = f;
    }

    // Three letters for NextTrial, Start and Stop, with a dash for each one that is off; Response
    // is not shown. For example, "--P" means only Stop is on.
    QString buttons() const
    {
        return QStringLiteral("%1%2%3")
            .arg(enabled.at(SeriesButton::NextTrial) ? "N" : "-")
            .arg(enabled.at(SeriesButton::Start) ? "S" : "-")
            .arg(enabled.at(SeriesButton::Stop) ? "P" : "-");
    }
    // The judgment texts of the level columns 1 to LevelCount, leaving out the label in column 0.
    QStringList judgments() const
    {
        QStringList row;
        for (int c = 1; c <= LevelCount; ++c)
            row << QString::fromStdString(cell(c, JudgmentRow));
        return row;
    }

    // Returns the names the focus field uses, so focus can be compared with a button.
    static QString name(SeriesButton button)
    {
        switch (button) {
        case SeriesButton::NextTrial: return "NextTrial";
        case SeriesButton::Start: return "Start";
        case SeriesButton::Stop: return "Stop";
        case SeriesButton::Response: return "Response";
        }
        return {};
    }
};

// Sorting a copy and matching each position to its index shows that every level index from 0 to
// LevelCount - 1 appears exactly once.
bool isPermutation(const TrialSeries::Order& order)
{
    auto sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < LevelCount; ++i)
        if (sorted[i] != i)
            return false;
    return true;
}

// Level index k lives in grid column k + 1, because column 0 holds the labels.
QString levelOf(const FakeWindow& w, int levelIndex)
{
    return QString::fromStdString(w.cell(levelIndex + 1, LevelRow));
}

} // namespace

class TestTrialSeries : public QObject {
    Q_OBJECT

private slots:
    void labellingWritesLabelAndLevels()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        QCOMPARE(w.cell(0, 1), std::string("判断"));
        QCOMPARE(w.cell(0, 0), std::string());
        QStringList levels;
        for (int c = 1; c <= LevelCount; ++c)
            levels << QString::fromStdString(w.cell(c, LevelRow));
        QCOMPARE(levels, QStringList({"100", "110", "120", "130", "140", "150", "160", "170", "180", "190", "200"}));
    }

    // Each row gives a seed, the order setorder must draw from it, and the RandSeed it must leave.
    void setorderDrawsByRejection_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<quint32>("stateAfter");
        // The state after tells how many draws were made: repeats are drawn again.
        QTest::newRow("seed 0") << 0u << QList<int>{0, 9, 2, 3, 7, 1, 4, 5, 10, 8, 6} << 2546634309u;
        QTest::newRow("last millisecond") << 86399999u << QList<int>{7, 10, 3, 2, 1, 0, 9, 6, 8, 4, 5} << 2222115838u;
        QTest::newRow("seed 12345678") << 12345678u << QList<int>{6, 5, 1, 10, 4, 3, 2, 7, 9, 0, 8} << 3159653004u;
    }
    void setorderDrawsByRejection()
    {
        QFETCH(quint32, seed);
        QFETCH(QList<int>, expected);
        QFETCH(quint32, stateAfter);
        FakeWindow w;
        TrialSeries series(w);
        RandSeed = seed;
        series.setorder();
        QCOMPARE(QList<int>(series.order().begin(), series.order().end()), expected);
        QCOMPARE(RandSeed, stateAfter);
    }

    void setorderGivesPermutationsAndEmptiesEveryJudgment()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        std::set<TrialSeries::Order> seen;
        RandSeed = 42;
        for (int i = 0; i < 500; ++i) {
            // Before each draw the judgment cells are filled with an answer and the label cell
            // with the label, so the checks show that setorder clears every judgment and leaves
            // the label alone.
            for (int c = 0; c <= LevelCount; ++c)
                w.setCell(c, JudgmentRow, c == 0 ? "判断" : "大");
            series.setorder();
            QVERIFY(isPermutation(series.order()));
            QCOMPARE(w.judgments(), QStringList(LevelCount, QString()));
            QCOMPARE(w.cell(0, JudgmentRow), std::string("判断"));
            seen.insert(series.order());
        }
        // Eleven levels allow about forty million orders, so more than ten repeats in 500 draws
        // would point to a poor shuffle.
        QVERIFY2(seen.size() > 490, "orders should hardly ever repeat");
    }

    void nextTrialPreparesTheSeries()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        // Start is off and NextTrial has focus, as after a finished series, so the test can see
        // nextTrial turn Start on and move focus to it.
        w.enabled[SeriesButton::Start] = false;
        w.enabled[SeriesButton::NextTrial] = true;
        w.focus = "NextTrial";
        RandSeed = 0; // first level index 0: "100", not the box's "150"
        series.nextTrial();
        QCOMPARE(series.trialIndex(), 0);
        QCOMPARE(w.compLengthText, std::string("100"));
        // The test drawing runs after the write and the comparison drawing that the write
        // triggers.
        QCOMPARE(w.calls, QStringList({"write 100", "comparison", "test"}));
        // Afterwards only Start is on, and it holds focus.
        QCOMPARE(w.buttons(), QString("-S-"));
        QCOMPARE(w.focus, QString("Start"));
    }

    // A whole series: every judgment under the level shown when its key came.
    void wholeSeriesRecordsUnderTheShownLevels()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        RandSeed = 7;
        series.nextTrial();
        // Start fixes the stimulus, leaves only Stop on and puts focus on Response, where the keys
        // arrive.
        series.start();
        QCOMPARE(w.buttons(), QString("--P"));
        QCOMPARE(w.focus, QString("Response"));

        std::map<QString, QString> expected;
        QStringList expectedJudged;
        for (int i = 0; i < LevelCount; ++i) {
            const QString shown = QString::fromStdString(w.compLengthText);
            // Every third answer, at i = 0, 3, 6 and 9, is shorter; the others are longer.
            const bool longer = i % 3 != 0;
            // NUMPAD8 answers longer (大), NUMPAD2 answers shorter (小).
            series.keyDown(longer ? VK_NUMPAD8 : VK_NUMPAD2, false);
            // Keyed by the box text before the key, which is the level this answer belongs to.
            expected[shown] = longer ? "大" : "小";
            expectedJudged << QStringLiteral("%1 %2 %3").arg(i + 1).arg(expected[shown], shown);
            QCOMPARE(series.trialIndex(), i + 1);
            if (i < LevelCount - 1) {
                QCOMPARE(w.buttons(), QString("--P"));
                // Until the last answer, each response ends with a comparison drawing of the next
                // level.
                QCOMPARE(w.calls.last(), QString("comparison"));
            }
        }
        // Each column's judgment must match the answer given while that column's level was shown.
        for (int k = 0; k < LevelCount; ++k)
            QCOMPARE(QString::fromStdString(w.cell(k + 1, JudgmentRow)), expected[levelOf(w, k)]);
        // The record of each judgment is made while its level is still in the box.
        QCOMPARE(w.judgedAt, expectedJudged);
        // After the eleventh answer only NextTrial is on, and it holds focus.
        QCOMPARE(w.buttons(), QString("N--"));
        QCOMPARE(w.focus, QString("NextTrial"));
    }

    void responseDrawsTwiceUnlessTheTextStaysTheSame()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        RandSeed = 0; // order 0, 9, 2, …
        series.nextTrial();
        // Column 10 holds level index 9, the second in this order; giving it the first level's
        // text means the box value does not change.
        w.setCell(10, LevelRow, "100"); // the second level now reads like the first
        w.calls.clear();
        series.keyDown(VK_NUMPAD8, false);
        // With no change, the write draws nothing, so the only drawing is the one the response
        // runs itself.
        QCOMPARE(w.calls, QStringList({"comparison"}));
        w.calls.clear();
        series.keyDown(VK_NUMPAD8, false);
        // Level index 2 reads 120, a real change: the write draws once and the response draws
        // again.
        QCOMPARE(w.calls, QStringList({"write 120", "comparison", "comparison"}));
    }

    void otherKeysRecordNothing_data()
    {
        // Keys near the answer keys that must not record, advance or draw.
        QTest::addColumn<int>("key");
        QTest::newRow("main keyboard 8") << 0x38;
        QTest::newRow("main keyboard 2") << 0x32;
        QTest::newRow("numpad 5") << 0x65;
        QTest::newRow("up arrow") << int(VK_UP);
        QTest::newRow("space") << int(VK_SPACE);
    }
    void otherKeysRecordNothing()
    {
        QFETCH(int, key);
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        series.nextTrial();
        w.calls.clear();
        series.keyDown(static_cast<std::uint16_t>(key), false);
        QCOMPARE(series.trialIndex(), 0);
        QCOMPARE(w.judgments(), QStringList(LevelCount, QString()));
        // No call at all: a stray key neither writes the box nor draws.
        QVERIFY(w.calls.isEmpty());
    }

    void autoRepeatRecordsNothing()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        series.nextTrial();
        series.keyDown(VK_NUMPAD8, false);
        w.calls.clear();
        // The second argument marks auto-repeat; repeats of a held key must add no answer and no
        // drawing.
        for (int i = 0; i < 5; ++i)
            series.keyDown(VK_NUMPAD8, true);
        QCOMPARE(series.trialIndex(), 1);
        QCOMPARE(w.judgments().count("大"), 1);
        QCOMPARE(w.judgedAt.size(), 1);
        QVERIFY(w.calls.isEmpty());
    }

    void responseAfterTheEleventhIsIgnored()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        series.nextTrial();
        for (int i = 0; i < LevelCount; ++i)
            series.keyDown(VK_NUMPAD2, false);
        // Copies of the grid and the box, taken after the eleventh answer, to show that a twelfth
        // answer changes neither.
        const auto cellsBefore = w.cells;
        const auto textBefore = w.compLengthText;
        // Focus is put on Response by hand, so any focus move caused by the extra key would show.
        w.focus = "Response";
        w.calls.clear();
        series.keyDown(VK_NUMPAD8, false);
        QCOMPARE(series.trialIndex(), LevelCount);
        QVERIFY(w.cells == cellsBefore);
        QCOMPARE(w.compLengthText, textBefore);
        QVERIFY(w.calls.isEmpty());
        QCOMPARE(w.judgedAt.size(), LevelCount);
        QCOMPARE(w.focus, QString("Response"));
    }

    void stopKeepsTheSeriesAndResponsesResume()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        series.nextTrial();
        series.start();
        for (int i = 0; i < 5; ++i)
            series.keyDown(VK_NUMPAD8, false);
        // Stop keeps the order, the trial index and the judgments already made.
        series.stop();
        QCOMPARE(w.buttons(), QString("N--"));
        QCOMPARE(series.trialIndex(), 5);
        QCOMPARE(w.judgments().count("大"), 5);
        // Answers after Stop still record from the sixth judgment on, and the eleventh ends the
        // series with focus on NextTrial.
        for (int i = 0; i < 6; ++i)
            series.keyDown(VK_NUMPAD2, false);
        QCOMPARE(w.judgments().count("小"), 6);
        QCOMPARE(series.trialIndex(), LevelCount);
        QCOMPARE(w.focus, QString("NextTrial"));
    }

    // From Start or an answer to the eleventh judgment, Stop or Next trial the stimulus is
    // fixed, and a series ends with Start off however it began. Steps: N Next trial, S
    // Start, P Stop, a an answer; after each step the stimulus is fixed (1) or free (0).
    void stimulusFixedWhileTheSeriesRuns_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("fixedAfter");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<QString>("focus");
        // Eleven answers: the stimulus stays fixed through the tenth and is freed by the eleventh.
        const QString eleven(LevelCount, 'a');
        QTest::newRow("started, answered to the end")
            << "NS" + eleven << "01" + QString(10, '1') + "0" << "N--" << "NextTrial";
        QTest::newRow("started, stopped halfway") << "NSaaP" << "01110" << "N--" << "NextTrial";
        // Next trial in the middle of a series frees the stimulus yet leaves Stop on beside Start.
        QTest::newRow("a new series mid-series") << "NSaN" << "0110" << "-SP" << "Start";
        QTest::newRow("answered without Start") << "N" + eleven << "0" + QString(10, '1') + "0" << "N--"
                                                << "NextTrial";
        // An answer alone fixes the stimulus, with the same buttons that Start gives.
        QTest::newRow("first answer without Start") << "Na" << "01" << "--P" << "Response";
        QTest::newRow("resumed after Stop, to the end")
            << "NSaaP" + QString(9, 'a') << "01110" + QString(8, '1') + "0" << "N--" << "NextTrial";
        QTest::newRow("resumed after Stop, stopped again") << "NSaPaP" << "011010" << "N--" << "NextTrial";
    }
    void stimulusFixedWhileTheSeriesRuns()
    {
        QFETCH(QString, steps);
        QFETCH(QString, fixedAfter);
        QFETCH(QString, buttons);
        QFETCH(QString, focus);
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        QString fixed;
        // Each step adds one character to fixed, so fixed lines up step by step with fixedAfter.
        for (const QChar step : steps) {
            switch (step.toLatin1()) {
            case 'N': series.nextTrial(); break;
            case 'S': series.start(); break;
            case 'P': series.stop(); break;
            case 'a':
                // The answer comes on the response button, where Start or a click put the focus.
                w.focus = "Response";
                series.keyDown(VK_NUMPAD8, false);
                break;
            }
            fixed += w.fixed ? '1' : '0';
            // running() must agree with the last fixStimulus call after every step.
            QCOMPARE(series.running(), w.fixed);
        }
        QCOMPARE(fixed, fixedAfter);
        QCOMPARE(w.buttons(), buttons);
        QCOMPARE(w.focus, focus);
    }

    // A drawing that fails leaves the stimulus as the step meant it: fixed by a failing
    // Start (Stop is on to free it), free after a failing Next trial.
    void failingStepsLeaveTheStimulusAsMeant()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        series.nextTrial();
        w.comparisonFails = true;
        // Start fixes the stimulus and turns Stop on even though its drawing throws.
        QVERIFY_THROWS_EXCEPTION(EConvertError, series.start());
        QVERIFY(w.fixed);
        QVERIFY(w.enabled[SeriesButton::Stop]);
        w.testFails = true;
        // nextTrial still frees the stimulus even though a drawing throws.
        QVERIFY_THROWS_EXCEPTION(EConvertError, series.nextTrial());
        QVERIFY(!w.fixed);
    }

    // The states reachable through Next trial from Running: Stop stays on beside Start.
    void sixButtonCombinations()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        QSet<QString> seen;
        series.nextTrial();
        seen << w.buttons(); // Ready
        series.start();
        seen << w.buttons(); // Running
        series.nextTrial();
        seen << w.buttons(); // Start and Stop
        series.stop();
        seen << w.buttons(); // Next trial and Start
        series.start();
        seen << w.buttons(); // Next trial and Stop
        series.stop();
        seen << w.buttons(); // Stopped
        // Response is not in the button string, so these six combinations of NextTrial, Start and
        // Stop stand for the states reached.
        QCOMPARE(seen, QSet<QString>({"-S-", "--P", "-SP", "NS-", "N-P", "N--"}));
    }

    // What a failing step leaves behind.
    void badLevelInNextTrialLeavesTheNewOrder()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        RandSeed = 0; // order[0] = 0
        // Column 1 holds level index 0, the first level in this order, which is made unreadable
        // here.
        w.setCell(1, LevelRow, "abc");
        // A judgment placed beforehand; it is gone afterwards, so judgments are cleared before the
        // level is read.
        w.setCell(3, JudgmentRow, "大");
        w.enabled[SeriesButton::NextTrial] = true;
        w.enabled[SeriesButton::Start] = false;
        w.focus = "NextTrial";
        try {
            series.nextTrial();
            QFAIL("no error");
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), std::string("'abc' は整数ではありません"));
        }
        QCOMPARE(series.order()[0], 0);
        QCOMPARE(series.trialIndex(), 0);
        QCOMPARE(w.judgments(), QStringList(LevelCount, QString()));
        // The box keeps 150 and nothing is drawn, because the level text fails before any write.
        QCOMPARE(w.compLengthText, std::string("150"));
        QVERIFY(w.calls.isEmpty());
        // Buttons and focus stay as preset: NextTrial on and focused, Start still off.
        QCOMPARE(w.buttons(), QString("N--"));
        QCOMPARE(w.focus, QString("NextTrial"));
    }

    void badLevelInResponseKeepsTheJudgment()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        series.nextTrial();
        const int first = series.order()[0];
        const int second = series.order()[1];
        // Empties the text of the second level in the order, which the response reads after
        // recording the first answer.
        w.setCell(second + 1, LevelRow, "");
        const auto shown = w.compLengthText;
        w.calls.clear();
        QVERIFY_THROWS_EXCEPTION(EConvertError, series.keyDown(VK_NUMPAD8, false));
        QCOMPARE(w.cell(first + 1, JudgmentRow), std::string("大"));
        // The first judgment and the advance of the trial index survive the failure.
        QCOMPARE(series.trialIndex(), 1);
        QCOMPARE(w.compLengthText, shown);
        QVERIFY(w.calls.isEmpty());
        // The next response goes under the level whose text failed.
        w.setCell(second + 1, LevelRow, "300");
        // With the text readable again, the next answer is recorded in that level's column.
        series.keyDown(VK_NUMPAD2, false);
        QCOMPARE(w.cell(second + 1, JudgmentRow), std::string("小"));
    }

    // A drawing that fails inside the box's write ends the response there: no second drawing.
    void failingWriteEndsTheResponse()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        RandSeed = 0; // order 0, 9, …: the second level "190" differs from "100"
        series.nextTrial();
        w.comparisonFails = true;
        w.calls.clear();
        QVERIFY_THROWS_EXCEPTION(EConvertError, series.keyDown(VK_NUMPAD8, false));
        // The comparison drawing inside the write throws, so the drawing the response would run
        // next never happens.
        QCOMPARE(w.calls, QStringList({"write 190", "comparison"}));
        QCOMPARE(series.trialIndex(), 1);
        // The write finished before the drawing threw, so the box already holds the new level.
        QCOMPARE(w.compLengthText, std::string("190"));
    }

    void failingWriteEndsNextTrialBeforeTheTestDrawing()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        RandSeed = 0;
        // Set before nextTrial, so the drawing inside the write of 100 throws.
        w.comparisonFails = true;
        w.focus = "NextTrial";
        w.enabled[SeriesButton::Start] = false;
        QVERIFY_THROWS_EXCEPTION(EConvertError, series.nextTrial());
        // The test drawing is never reached.
        QCOMPARE(w.calls, QStringList({"write 100", "comparison"}));
        // Buttons stay as preset: Start off, NextTrial on and focused.
        QCOMPARE(w.buttons(), QString("N--"));
        QCOMPARE(w.focus, QString("NextTrial"));
    }

    void failingStartLeavesButtonsButNotFocus()
    {
        FakeWindow w;
        TrialSeries series(w);
        series.labelGrid();
        series.nextTrial();
        w.comparisonFails = true;
        QVERIFY_THROWS_EXCEPTION(EConvertError, series.start());
        // Start has already switched the buttons to the running state before the drawing throws.
        QCOMPARE(w.buttons(), QString("--P"));
        // Focus left Start when Start was turned off, and the drawing threw before focus could
        // move to Response.
        QCOMPARE(w.focus, QString("window"));
    }
};

QTEST_GUILESS_MAIN(TestTrialSeries)
#include "test_trial_series.moc"
