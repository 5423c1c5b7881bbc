// The Windows program (mullerlyer.exe, cross-built) under wine when Windows ends the session
// or the experimenter closes the window while judgments are held after a failed write: the
// held judgments go to the recovery file at the session's end; the closing box comes with one
// click of 閉じる, Esc on it cancels, and the keyboard goes back to the response button.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "ScreenReading.h"
#include "WineProgram.h"
#include "XInput.h"

using namespace screen;
using namespace wine;

namespace {

constexpr const char* Title = "基礎実験・ミュラー・リヤー錯視の測定（恒常法）";
constexpr QPoint CloseButton{950, 646};

} // namespace

class TestWindowsSessionE2e : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sessionEndKeepsHeldJudgments_data();
    void sessionEndKeepsHeldJudgments();
    void closingBoxAfterOneClick();

private:
    QImage screenshot() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(WId(window_)).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QPoint at(QPoint client) const { return XInput::windowGeometry(window_).topLeft() + client; }
    void start(QProcess& program, const QString& prefix, const QStringList& arguments);
    // Answers with the keypad's 8, each answer shown by the next level.
    void answer(int count);
    // A results file that takes the first two answers and then is removed (and, where
    // `blocked`, a folder made in its place, so that trying it again fails too): `held` more
    // answers, which no file takes.
    void answerIntoRemovedFile(const QString& results, int held, bool blocked);

    qulonglong window_ = 0;
    QTemporaryDir ownPrefix_;
    QString prefix_; // of the test's own: ending the session ends every program in it
};

void TestWindowsSessionE2e::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    QVERIFY2(!XInput::tool().isEmpty(), "xdotool is not installed");
    QVERIFY2(QFileInfo::exists(programPath()), qPrintable(programPath() + " is missing: build the Windows program"));
    XInput::setNumLock(true);
    prefix_ = wine::prefix(ownPrefix_, true);
    QVERIFY2(!prefix_.isEmpty(), "no wine prefix");
}

void TestWindowsSessionE2e::cleanupTestCase()
{
    if (!prefix_.isEmpty())
        wine::run(prefix_, "wineserver", {"-k"});
}

void TestWindowsSessionE2e::start(QProcess& program, const QString& prefix, const QStringList& arguments)
{
    program.setProcessEnvironment(wine::environment(prefix));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start("wine", QStringList{programPath()} + arguments);
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowsNamed(Title).isEmpty(), 30000);
    window_ = visibleWindowsNamed(Title).first();
    XInput::activate(window_);
    QTest::qWait(300);
}

void TestWindowsSessionE2e::answer(int count)
{
    const QString keypad8 = XInput::keycodeOf("KP_8");
    int level = 0;
    QTRY_VERIFY((level = levelShown(screenshot())) != 0);
    for (int i = 0; i < count; ++i) {
        XInput::key(keypad8);
        QTRY_VERIFY(levelShown(screenshot()) != level);
        level = levelShown(screenshot());
    }
}

void TestWindowsSessionE2e::answerIntoRemovedFile(const QString& results, int held, bool blocked)
{
    XInput::key("Return"); // Start
    answer(2);
    QTRY_COMPARE_WITH_TIMEOUT(resultRows(results).size(), 2, 10000);
    QVERIFY(QFile::remove(results));
    if (blocked)
        QVERIFY(QDir().mkpath(results));
    answer(held);
    QTest::qWait(500);
}

// Logging off with judgments held after a failed write: the file is tried again while the
// end waits (a removed file is made again and takes them); what it still cannot take is in
// the recovery file, beside the results file, or in %LOCALAPPDATA%\mullerlyer\ where the
// results file's folder is gone.
void TestWindowsSessionE2e::sessionEndKeepsHeldJudgments_data()
{
    QTest::addColumn<QString>("after");
    QTest::newRow("the file made again") << "removed";
    QTest::newRow("beside the results file") << "blocked";
    QTest::newRow("in the data folder") << "folder removed";
}

void TestWindowsSessionE2e::sessionEndKeepsHeldJudgments()
{
    QFETCH(QString, after);
    QTemporaryDir folder(QDir::tempPath() + "/mullerlyer-wine-XXXXXX");
    QVERIFY(QDir(folder.path()).mkpath("data"));
    const QString results = folder.filePath("data/run1.csv");
    QProcess program;
    auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    start(program, prefix_, {"--results", onDriveZ(results)});
    if (QTest::currentTestFailed())
        return;
    constexpr int Held = 4;
    answerIntoRemovedFile(results, Held, after == "blocked");
    if (QTest::currentTestFailed())
        return;
    if (after == "folder removed")
        QVERIFY(QDir(folder.filePath("data")).removeRecursively());

    QVERIFY(wine::run(prefix_, "wineboot", {"--end-session", "--shutdown"}));
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 30000);

    QString localData;
    for (const QString& user : QDir(prefix_ + "/drive_c/users").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString candidate = prefix_ + "/drive_c/users/" + user + "/AppData/Local/mullerlyer";
        if (!QDir(candidate).entryList({"run1.recovered-*.csv"}, QDir::Files).isEmpty())
            localData = candidate;
    }
    // Not left for the next row of the table.
    auto clean = qScopeGuard([&] {
        if (!localData.isEmpty())
            QDir(localData).removeRecursively();
    });
    QString held;
    if (after == "removed") {
        QVERIFY2(localData.isEmpty(), "a recovery file although the results file took the judgments");
        QVERIFY(QDir(folder.filePath("data")).entryList({"run1.recovered-*.csv"}, QDir::Files).isEmpty());
        held = results;
    } else {
        const QString where = after == "blocked" ? folder.filePath("data") : localData;
        QVERIFY2(!where.isEmpty(), "no recovery file in %LOCALAPPDATA%\\mullerlyer");
        if (after == "blocked")
            QVERIFY2(localData.isEmpty(), "a recovery file in the data folder although the results file's folder took it");
        const QStringList recovered = QDir(where).entryList({"run1.recovered-*.csv"}, QDir::Files);
        QCOMPARE(recovered.size(), 1);
        held = where + "/" + recovered.first();
    }
    const QList<QStringList> rows = resultRows(held);
    QCOMPARE(rows.size(), Held);
    for (int i = 0; i < Held; ++i) {
        QCOMPARE(rows[i].size(), 21);
        QCOMPARE(rows[i][2], QString("1"));            // series
        QCOMPARE(rows[i][3], QString::number(3 + i)); // trial
        QCOMPARE(rows[i][18], QString("大"));
    }
}

// With a write failure not yet reported, one click of 閉じる brings the three-choice box
// (Enter there chooses 別のファイルに記録…, whose file dialog opens); Esc on the box is
// キャンセル; the window stays, and the keypad answers again.
void TestWindowsSessionE2e::closingBoxAfterOneClick()
{
    QTemporaryDir folder(QDir::tempPath() + "/mullerlyer-wine-XXXXXX");
    const QString results = folder.filePath("run1.csv");
    QProcess program;
    auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    start(program, prefix_, {"--results", onDriveZ(results)});
    if (QTest::currentTestFailed())
        return;
    answerIntoRemovedFile(results, 1, true);
    if (QTest::currentTestFailed())
        return;
    // Mid-series the failure waits for the series' end.
    QVERIFY(visibleWindowsNamed("^mullerlyer$").isEmpty());
    const QStringList others = XInput::run({"search", "--onlyvisible", "--name", ".+"}).split('\n', Qt::SkipEmptyParts);

    XInput::click(at(CloseButton));
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowsNamed("^mullerlyer$").isEmpty(), 10000);
    const qulonglong box = visibleWindowsNamed("^mullerlyer$").first();
    XInput::activate(box);
    QTest::qWait(300);
    // Enter: the default choice, 別のファイルに記録…, opens the file dialog; an error box
    // would only close.
    XInput::key("Return");
    qulonglong dialog = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString& id : XInput::run({"search", "--onlyvisible", "--name", ".+"}).split('\n', Qt::SkipEmptyParts))
                if (!others.contains(id) && id.toULongLong() != box && XInput::windowName(id.toULongLong()) != "mullerlyer")
                    dialog = id.toULongLong();
            return dialog != 0;
        }(),
        10000);
    XInput::activate(dialog);
    QTest::qWait(300);
    XInput::key("Escape");
    // The file dialog cancelled: the box again; Esc there is キャンセル.
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowsNamed("^mullerlyer$").isEmpty(), 10000);
    XInput::activate(visibleWindowsNamed("^mullerlyer$").first());
    QTest::qWait(300);
    XInput::key("Escape");
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindowsNamed("^mullerlyer$").isEmpty(), 10000);
    QTest::qWait(500);
    QVERIFY(visibleWindowsNamed("^mullerlyer$").isEmpty());
    QCOMPARE(program.state(), QProcess::Running);

    // The focus is back on the response button: the keypad answers.
    XInput::activate(window_);
    QTest::qWait(300);
    answer(1);
}

QTEST_MAIN(TestWindowsSessionE2e)
#include "test_windows_session_e2e.moc"
