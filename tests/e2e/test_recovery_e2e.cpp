// The program closed, or ended from outside (a logout sends SIGTERM or SIGHUP), with judgments
// its results file did not take. Closing asks first; ended from outside, the program writes
// them to a recovery file, named on standard error, that reads back as a results file with
// those judgments.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>


#include "RunningProgram.h"
#include "ScreenReading.h"
#include "SmallDisk.h"
#include "XInput.h"
#include "results/ResultsCsv.h"

using namespace screen;

namespace {

struct Answer {
    int level = 0;
    bool longer = false;
};

std::vector<Judgment> rowsOf(const QString& path)
{
    try {
        return readResultsFile(QFile::encodeName(path).toStdString());
    } catch (const std::exception& e) {
        qWarning("%s", e.what());
        return {};
    }
}

// Keypad answers from the response button, each with the level on screen when its key went;
// the next level is waited for before the next key.
void answer(const RunningProgram& program, int count, QList<Answer>& made)
{
    int level = 0;
    QTRY_VERIFY_WITH_TIMEOUT((level = levelShown(program.screenshot())) != 0, 10000);
    for (int i = 0; i < count; ++i) {
        const bool longer = i % 2 == 0;
        XInput::key(XInput::keycodeOf(longer ? "KP_8" : "KP_2"));
        made << Answer{level, longer};
        const int previous = level;
        QTRY_VERIFY_WITH_TIMEOUT((level = levelShown(program.screenshot())) != previous && level != 0, 10000);
    }
}

// The recovery file named on standard error, or an empty text.
QString recoveryFileNamed(const QString& standardError)
{
    const QRegularExpression line("回復ファイルに書き込みました: (.*)\\n");
    const QRegularExpressionMatch match = line.match(standardError);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Ends the program with the signal; its exit status and what it said on standard error.
QString endWith(RunningProgram& program, int signalNumber, int& exitCode)
{
    ::kill(pid_t(program.process().processId()), signalNumber);
    if (!program.process().waitForFinished(20000))
        return "the program did not end";
    exitCode = program.process().exitStatus() == QProcess::NormalExit ? program.process().exitCode() : -1;
    return QString::fromUtf8(program.process().readAllStandardError());
}

void compareRows(const std::vector<Judgment>& rows, const QList<Answer>& made)
{
    QCOMPARE(rows.size(), std::size_t(made.size()));
    for (int i = 0; i < made.size(); ++i) {
        QCOMPARE(rows[i].compLength, made[i].level);
        QCOMPARE(rows[i].longer, made[i].longer);
    }
}

} // namespace

class TestRecoveryE2e : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (the test command starts Xvfb)");
        QVERIFY2(!XInput::tool().isEmpty(), "xdotool is not installed");
        XInput::setNumLock(true);
    }

    // The results file removed while the program runs: the judgments after it go to a
    // recovery file beside it, on SIGTERM, SIGHUP and SIGINT alike. A signal the program was
    // started with ignored (SIGHUP under nohup) stays ignored: it goes on, and SIGTERM ends it.
    void besideTheResultsFile_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("ignoredAtStart");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGHUP under nohup") << int(SIGHUP) << true;
    }
    void besideTheResultsFile()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, ignoredAtStart);
        QTemporaryDir folder;
        const QString path = folder.filePath("run1.csv");
        // The program inherits the disposition this process has when it starts it.
        const auto previous = std::signal(signalNumber, ignoredAtStart ? SIG_IGN : SIG_DFL);
        RunningProgram program(MULLERLYER_PROGRAM, folder.path(), {"--results", path},
                               {"XDG_DATA_HOME=" + folder.filePath("data")}, true);
        std::signal(signalNumber, previous);
        QVERIFY2(program.mainWindow(), "the window did not appear");
        XInput::key("Return"); // Start
        QList<Answer> written;
        answer(program, 2, written);
        QVERIFY(!QTest::currentTestFailed());
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(path).size(), std::size_t(2), 10000);
        QVERIFY(QFile::remove(path));
        QList<Answer> unwritten;
        answer(program, 3, unwritten);
        QVERIFY(!QTest::currentTestFailed());
        QTest::qWait(500);

        if (ignoredAtStart) {
            ::kill(pid_t(program.process().processId()), signalNumber);
            QVERIFY(!program.process().waitForFinished(1000));
            signalNumber = SIGTERM;
        }
        int exitCode = -1;
        const QString said = endWith(program, signalNumber, exitCode);
        QCOMPARE(exitCode, 0);
        const QString recovery = recoveryFileNamed(said);
        QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(folder.path()) +
                                    "/run1\\.recovered-\\d{8}-\\d{6}\\.csv$")
                     .match(recovery)
                     .hasMatch(),
                 qPrintable(said));
        QVERIFY2(said.contains("判断 3 件"), qPrintable(said));
        compareRows(rowsOf(recovery), unwritten);
        QVERIFY(!QDir(folder.filePath("data")).exists());
    }

    // A full disk takes no recovery file either: it goes to the user's data folder.
    void inTheDataFolderWhenTheDiskIsFull()
    {
        QTemporaryDir folder;
        const SmallDisk disk(folder.filePath("small"));
        QVERIFY2(disk.mounted(), "a tmpfs cannot be mounted here (the test needs root)");
        const QString path = folder.filePath("small/run1.csv");
        QVERIFY(disk.fillButResultsFile(path, 20)); // no row of ours fits
        RunningProgram program(MULLERLYER_PROGRAM, folder.path(), {"--results", path},
                               {"XDG_DATA_HOME=" + folder.filePath("data")}, true);
        QVERIFY2(program.mainWindow(), "the window did not appear");
        XInput::key("Return");
        QList<Answer> made;
        answer(program, 2, made);
        QVERIFY(!QTest::currentTestFailed());
        QTest::qWait(500);

        int exitCode = -1;
        const QString said = endWith(program, SIGTERM, exitCode);
        QCOMPARE(exitCode, 0);
        const QString recovery = recoveryFileNamed(said);
        QVERIFY2(recovery.startsWith(folder.filePath("data/mullerlyer/run1.recovered-")), qPrintable(said));
        compareRows(rowsOf(recovery), made);
        QCOMPARE(rowsOf(path).size(), std::size_t(1)); // the earlier row only
    }

    // Closing the window (Alt+C; Alt+F4 where a window manager runs) with the disk still
    // full: the box asks, Esc keeps the window and every judgment.
    void closingAsksAndEscKeepsThem()
    {
        QTemporaryDir folder;
        const SmallDisk disk(folder.filePath("small"));
        QVERIFY2(disk.mounted(), "a tmpfs cannot be mounted here (the test needs root)");
        const QString path = folder.filePath("small/run1.csv");
        QVERIFY(disk.fillButResultsFile(path, 20)); // no row of ours fits
        RunningProgram program(MULLERLYER_PROGRAM, folder.path(), {"--results", path},
                               {"XDG_DATA_HOME=" + folder.filePath("data")}, true);
        QVERIFY2(program.mainWindow(), "the window did not appear");
        XInput::key("Return");
        QList<Answer> made;
        answer(program, 2, made);
        QVERIFY(!QTest::currentTestFailed());
        QTest::qWait(500);

        XInput::key(XInput::windowManagerRunning() ? "alt+F4" : "alt+c");
        QTRY_COMPARE_WITH_TIMEOUT(program.boxes().size(), 1, 10000);
        XInput::key("Escape");
        QTRY_VERIFY(program.boxes().isEmpty());
        QTest::qWait(500);
        QVERIFY(program.isRunning());

        int exitCode = -1;
        const QString said = endWith(program, SIGTERM, exitCode);
        QCOMPARE(exitCode, 0);
        compareRows(rowsOf(recoveryFileNamed(said)), made);
    }

    // Everything written: the program just ends, with status 0 and no recovery file.
    void nothingUnwrittenJustEnds()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("run1.csv");
        RunningProgram program(MULLERLYER_PROGRAM, folder.path(), {"--results", path},
                               {"XDG_DATA_HOME=" + folder.filePath("data")}, true);
        QVERIFY2(program.mainWindow(), "the window did not appear");
        XInput::key("Return");
        QList<Answer> made;
        answer(program, 2, made);
        QVERIFY(!QTest::currentTestFailed());
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(path).size(), std::size_t(2), 10000);

        int exitCode = -1;
        const QString said = endWith(program, SIGTERM, exitCode);
        QCOMPARE(exitCode, 0);
        QVERIFY2(recoveryFileNamed(said).isEmpty(), qPrintable(said));
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"run1.csv"});
        compareRows(rowsOf(path), made);
    }
};

QTEST_MAIN(TestRecoveryE2e)
#include "test_recovery_e2e.moc"
