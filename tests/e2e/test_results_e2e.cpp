// Recording the judgments with the program binary on a real X server: real keypad presses,
// the results file read back as a user's script reads it. Every row must be the judgment
// made, under the level that was on screen, and no judgment may be lost, also when the
// program is killed or the disk fills up.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <csignal>


#include "RunningProgram.h"
#include "ScreenReading.h"
#include "SmallDisk.h"
#include "XInput.h"
#include "results/ResultsCsv.h"

using namespace screen;

namespace {

constexpr QPoint StartButton{449, 530};
constexpr QPoint StopButton{529, 530};
constexpr QPoint NextTrialButton{630, 530};

struct Answer {
    int level = 0; // the comparison level on screen when the key went
    bool longer = false;
};

// The rows of a results file; an empty list where it cannot be read.
std::vector<Judgment> rowsOf(const QString& path)
{
    try {
        return readResultsFile(QFile::encodeName(path).toStdString());
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
        return {};
    }
}


} // namespace

class TestResultsE2e : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyJudgmentUnderItsLevelAlsoWhenKilled();
    void menuStartsAndStopsRecording();
    void fullDiskKeepsEveryJudgment();
    void analysisWindowLeavesTheKeyboard();

private:
    // From the response button: count answers (keypad 8 on even trials), each read off the
    // screen with the level shown when its key went.
    // The answers are added to `made`.
    void answer(const RunningProgram& program, QList<Answer>& made, int count, int firstTrial = 0);
    // Opens the result grid's menu and chooses its item'th entry.
    void chooseGridMenu(const RunningProgram& program, int item);

    QTemporaryDir folder;
};

void TestResultsE2e::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (the test command starts Xvfb)");
    QVERIFY2(!XInput::tool().isEmpty(), "xdotool is not installed");
    XInput::setNumLock(true);
}

void TestResultsE2e::answer(const RunningProgram& program, QList<Answer>& made, int count, int firstTrial)
{
    int level = 0;
    QTRY_VERIFY_WITH_TIMEOUT((level = levelShown(program.screenshot())) != 0, 10000);
    for (int i = 0; i < count; ++i) {
        const bool longer = (firstTrial + i) % 2 == 0;
        XInput::key(XInput::keycodeOf(longer ? "KP_8" : "KP_2"));
        made << Answer{level, longer};
        const int trial = firstTrial + i + 1;
        if (trial < LevelCount && i + 1 < count) {
            const int previous = level;
            QTRY_VERIFY_WITH_TIMEOUT((level = levelShown(program.screenshot())) != previous && level != 0, 10000);
        }
    }
}

void TestResultsE2e::chooseGridMenu(const RunningProgram& program, int item)
{
    const QPoint cell = program.at(GridCell.x(), GridCell.y());
    XInput::run({"mousemove", "--sync", QString::number(cell.x()), QString::number(cell.y()), "click", "3"});
    QTest::qWait(500);
    QStringList keys(item + 1, "Down");
    XInput::key(keys + QStringList{"Return"});
}

// Two whole series and a third killed half-way: each row the judgment made, in order, with
// its series and trial, the observer, the stimulus shown and a reaction time. A second run
// appends under the same header.
void TestResultsE2e::everyJudgmentUnderItsLevelAlsoWhenKilled()
{
    const QString path = folder.filePath("results.csv");
    QList<Answer> made;
    {
        RunningProgram program(MULLERLYER_PROGRAM, folder.path(), {"--results", path, "--observer", "Ito, \"K\""});
        QVERIFY2(program.mainWindow(), "the window did not appear");
        XInput::key("Return"); // Start
        answer(program, made, LevelCount);
        QVERIFY(!QTest::currentTestFailed());
        XInput::key({"Return", "Return"}); // Next trial, Start
        answer(program, made, LevelCount);
        QVERIFY(!QTest::currentTestFailed());
        XInput::key({"Return", "Return"});
        answer(program, made, 4);
        QVERIFY(!QTest::currentTestFailed());
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(path).size(), std::size_t(made.size()), 10000);
        ::kill(program.process().processId(), SIGKILL);
        QVERIFY(program.process().waitForFinished(5000));
    }
    std::vector<Judgment> rows = rowsOf(path);
    QCOMPARE(rows.size(), std::size_t(made.size()));
    for (int i = 0; i < made.size(); ++i) {
        const Judgment& row = rows[i];
        QCOMPARE(row.series, i / LevelCount + 1);
        QCOMPARE(row.trial, i % LevelCount + 1);
        QCOMPARE(row.compLength, made[i].level);
        QCOMPARE(row.longer, made[i].longer);
        QCOMPARE(row.observer, std::string("Ito, \"K\""));
        QCOMPARE(row.session, rows[0].session);
        QCOMPARE(row.figure, (FigureValues{0, 150, 1, 0, 255, 1, 1, 0, 50, 30, 150}));
        QCOMPARE(row.compHeight, 1);
        QVERIFY2(row.rtMs > 0 && row.rtMs < 60000, qPrintable(QString::number(row.rtMs)));
    }

    // A second run appends, with a session of its own.
    {
        RunningProgram program(MULLERLYER_PROGRAM, folder.path(), {"--results", path});
        QVERIFY2(program.mainWindow(), "the window did not appear");
        XInput::key("Return");
        answer(program, made, 2);
        QVERIFY(!QTest::currentTestFailed());
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(path).size(), std::size_t(made.size()), 10000);
        XInput::key("alt+c"); // closes: the Close button's mnemonic, the grid not focused
    }
    rows = rowsOf(path);
    QCOMPARE(rows.size(), std::size_t(made.size()));
    QVERIFY(rows.back().session != rows.front().session);
    QCOMPARE(rows.back().series, 1);
    QCOMPARE(rows.back().observer, std::string());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count("session,observer,series"), 1);
}

// "結果を記録…" in the grid's menu records into the file chosen; "記録を止める" stops.
void TestResultsE2e::menuStartsAndStopsRecording()
{
    const QString path = folder.filePath("menu.csv");
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    chooseGridMenu(program, 1); // コピー, 結果を記録…
    QTRY_COMPARE(program.boxes().size(), 1);
    XInput::key("ctrl+a");
    XInput::type(path);
    XInput::key("Tab");
    XInput::key("Tab");
    XInput::type("obs");
    XInput::key("Return");
    QTRY_VERIFY(program.boxes().isEmpty());
    QTRY_VERIFY(QFileInfo::exists(path));

    program.click(StartButton.x(), StartButton.y());
    QList<Answer> made;
    answer(program, made, 3);
    QVERIFY(!QTest::currentTestFailed());
    QTRY_COMPARE_WITH_TIMEOUT(rowsOf(path).size(), std::size_t(3), 10000);
    std::vector<Judgment> rows = rowsOf(path);
    QCOMPARE(rows[2].compLength, made[2].level);
    QCOMPARE(rows[2].observer, std::string("obs"));

    chooseGridMenu(program, 2); // コピー, 結果を記録…, 記録を止める
    QTest::qWait(300);
    program.click(StopButton.x(), StopButton.y());
    program.click(NextTrialButton.x(), NextTrialButton.y());
    program.click(StartButton.x(), StartButton.y());
    answer(program, made, 2);
    QTest::qWait(1000);
    QCOMPARE(rowsOf(path).size(), std::size_t(3));
}

// A disk that fills up half-way through a series: no box while the observer answers, one
// box after the series, and every judgment written once recording goes to a good file.
void TestResultsE2e::fullDiskKeepsEveryJudgment()
{
    const SmallDisk disk(folder.filePath("small"));
    QVERIFY2(disk.mounted(), "a tmpfs cannot be mounted here (the test needs root)");
    const QString full = folder.filePath("small/results.csv");
    const QString good = folder.filePath("good.csv");
    // A results file that ends a little before the end of its first block of the disk: the
    // first row still fits in the block, the second needs another.
    QVERIFY(disk.fillButResultsFile(full, 200));
    RunningProgram program(MULLERLYER_PROGRAM, folder.path(), {"--results", full});
    QVERIFY2(program.mainWindow(), "the window did not appear");

    XInput::key("Return");
    QList<Answer> made;
    answer(program, made, 6);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY2(program.boxes().isEmpty(), "a box came while the observer answered");
    answer(program, made, LevelCount - 6, 6);
        QVERIFY(!QTest::currentTestFailed());
    QTRY_COMPARE_WITH_TIMEOUT(program.boxes().size(), 1, 10000);
    XInput::key("Return");
    QTRY_VERIFY(program.boxes().isEmpty());
    QTest::qWait(500);
    QVERIFY2(program.boxes().isEmpty(), "the failure was reported more than once");

    const std::size_t written = rowsOf(full).size() - 1;
    QVERIFY2(written < std::size_t(LevelCount), "the disk never filled up");
    chooseGridMenu(program, 1);
    QTRY_COMPARE(program.boxes().size(), 1);
    XInput::key("ctrl+a");
    XInput::type(good);
    XInput::key("Return");
    QTRY_COMPARE_WITH_TIMEOUT(rowsOf(good).size() + written, std::size_t(LevelCount), 10000);

    std::vector<Judgment> rows = rowsOf(full);
    rows.erase(rows.begin());
    const std::vector<Judgment> rest = rowsOf(good);
    rows.insert(rows.end(), rest.begin(), rest.end());
    for (int i = 0; i < LevelCount; ++i) {
        QCOMPARE(rows[i].trial, i + 1);
        QCOMPARE(rows[i].compLength, made[i].level);
        QCOMPARE(rows[i].longer, made[i].longer);
    }
}

// 集計とグラフ… opens the analysis window in the free part of the screen, off the experiment
// window; it takes no key: the answers after it still reach the response button.
void TestResultsE2e::analysisWindowLeavesTheKeyboard()
{
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    chooseGridMenu(program, 2); // コピー, 結果を記録…, 集計とグラフ…
    QTRY_COMPARE(program.boxes().size(), 1);
    const qulonglong analysis = program.boxes().first();
    QCOMPARE(XInput::windowName(analysis), QString("集計とグラフ"));
    QVERIFY(!XInput::windowGeometry(analysis).intersects(program.mainGeometry()));

    program.click(StartButton.x(), StartButton.y());
    QList<Answer> made;
    answer(program, made, 3);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(XInput::focusedWindow() != analysis);
    // The third answer showed a new level: all three reached the response button.
    int level = 0;
    QTRY_VERIFY((level = levelShown(program.screenshot())) != 0 && level != made.last().level);
}

QTEST_MAIN(TestResultsE2e)
#include "test_results_e2e.moc"
