// The analysis window of the Windows program (mullerlyer.exe under wine on an X server), used
// as a user uses it: opened from the result grid's menu with the mouse while recording into a
// file that holds earlier runs, a series answered with the keypad while it is open, and its
// 保存… into SVG and PNG with the table beside them. The files are compared with what the Linux
// build's mullerlyer-analyze writes for the same judgments.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "ScreenReading.h"
#include "WineProgram.h"
#include "XInput.h"

using namespace screen;
using namespace wine;

namespace {

constexpr const char* Title = "基礎実験・ミュラー・リヤー錯視の測定（恒常法）";
constexpr const char* AnalysisTitle = "^集計とグラフ$";
constexpr const char* SaveDialogTitle = "^グラフと表を保存$";
// A level cell of the result grid, in the experiment window's client area.
constexpr QPoint GridLevelCell{308, GridTop + 16};
// The response button, in the experiment window's client area.
constexpr QPoint ResponseButton{996, 76};
// The analysis window's buttons, from its client area's bottom right corner (96 dpi).
constexpr QPoint SaveFromBottomRight{-132, -19};
constexpr int SampleRows = 539;

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the Linux build's mullerlyer-analyze prints for the arguments.
QByteArray linuxAnalysis(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(MULLERLYER_LINUX_ANALYZE), arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return "mullerlyer-analyze failed: " + process.readAllStandardError();
    return process.readAllStandardOutput();
}

QString xmlProblem(const QByteArray& bytes)
{
    QXmlStreamReader reader(bytes);
    int elements = 0;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            ++elements;
    if (reader.hasError())
        return reader.errorString();
    return elements > 0 ? QString() : QStringLiteral("no element");
}

} // namespace

class TestWindowsAnalysisE2e : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void analysisWindowFollowsTheRun();
    void keypadAnswersWhileItsBoxesAreOpen();

private:
    QImage screenshot(qulonglong window) const
    {
        return QGuiApplication::primaryScreen()->grabWindow(WId(window)).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QPoint at(QPoint client) const { return XInput::windowGeometry(window_).topLeft() + client; }
    void answerSeries(const QString& key);
    // Right-click on the grid, then a click on 集計とグラフ… (while recording).
    void openFromTheMenu();
    // Waits until the analysis window's picture stays the same: the fit has been shown.
    void waitForTheFit();
    // 保存… with the name typed into the file dialog.
    void saveAs(const QString& path);

    QTemporaryDir ownPrefix_;
    QTemporaryDir folder_{QDir::tempPath() + "/mullerlyer-wine-XXXXXX"};
    QString prefix_;
    qulonglong window_ = 0;
    qulonglong analysis_ = 0;
};

void TestWindowsAnalysisE2e::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    QVERIFY2(!XInput::tool().isEmpty(), "xdotool is not installed");
    QVERIFY2(QFileInfo::exists(programPath()), qPrintable(programPath() + " is missing: build the Windows program"));
    prefix_ = wine::prefix(ownPrefix_);
    QVERIFY2(!prefix_.isEmpty(), "no wine prefix");
    XInput::setNumLock(true);
}

void TestWindowsAnalysisE2e::cleanupTestCase()
{
    // Nothing of the test's own prefix outlives it.
    if (prefix_ == ownPrefix_.path())
        wine::run(prefix_, "wineserver", {"-k"});
}

void TestWindowsAnalysisE2e::answerSeries(const QString& key)
{
    int level = 0;
    QTRY_VERIFY((level = levelShown(screenshot(window_))) != 0);
    for (int trial = 0; trial < LevelCount; ++trial) {
        XInput::key(key);
        if (trial + 1 < LevelCount)
            QTRY_VERIFY2(levelShown(screenshot(window_)) != level, qPrintable(QString("trial %1").arg(trial + 2)));
        level = levelShown(screenshot(window_));
    }
}

void TestWindowsAnalysisE2e::openFromTheMenu()
{
    const auto allWindows = [] { return XInput::run({"search", "--onlyvisible", "--name", ".*"}).split('\n'); };
    const QStringList before = allWindows();
    const QPoint cell = at(GridLevelCell);
    XInput::run({"mousemove", "--sync", QString::number(cell.x()), QString::number(cell.y()), "click", "3"});
    QString menu;
    QTRY_VERIFY(!(menu = [&] {
                     for (const QString& w : allWindows())
                         if (!before.contains(w))
                             return w;
                     return QString();
                 }())
                     .isEmpty());
    // コピー, 結果を記録…, 記録を止める, 集計とグラフ…, 上段の 8 と 2 でも答える: five of one
    // height, this the fourth.
    const QRect items = XInput::windowGeometry(menu.toULongLong());
    XInput::click(QPoint(items.left() + 40, items.bottom() - items.height() * 3 / 10));
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowsNamed(AnalysisTitle).isEmpty(), 20000);
    analysis_ = visibleWindowsNamed(AnalysisTitle).first();
}

void TestWindowsAnalysisE2e::waitForTheFit()
{
    QImage last;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 const QImage now = screenshot(analysis_);
                                 const bool same = now == last;
                                 last = now;
                                 QTest::qWait(1500);
                                 return same && now == screenshot(analysis_);
                             }()),
                             60000);
}

void TestWindowsAnalysisE2e::saveAs(const QString& path)
{
    const QRect frame = XInput::windowGeometry(analysis_);
    XInput::click(frame.bottomRight() + SaveFromBottomRight);
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowsNamed(SaveDialogTitle).isEmpty(), 20000);
    // The dialog has the keyboard, in its file name box.
    QTest::qWait(500);
    XInput::key("ctrl+a");
    XInput::type(onDriveZ(path));
    XInput::key("Return");
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindowsNamed(SaveDialogTitle).isEmpty(), 20000);
}

void TestWindowsAnalysisE2e::analysisWindowFollowsTheRun()
{
    // Recording into a file that holds earlier runs (the guide's sample class).
    const QString results = folder_.filePath("results.csv");
    QVERIFY(QFile::copy(QStringLiteral(MULLERLYER_SOURCE_DIR "/docs/sample-results.csv"), results));
    QCOMPARE(resultRows(results).size(), SampleRows);
    QProcess program;
    auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    program.setProcessEnvironment(wine::environment(prefix_));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start("wine", {programPath(), "--results", onDriveZ(results), "--observer", "wine"});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowsNamed(Title).isEmpty(), 30000);
    window_ = visibleWindowsNamed(Title).first();
    XInput::activate(window_);
    QTest::qWait(300);

    // Start, then the analysis window from the grid's menu mid-series: it opens below the
    // experiment window, where the screen has room, over none of it.
    XInput::key("Return");
    QTRY_VERIFY(levelShown(screenshot(window_)) != 0);
    openFromTheMenu();
    if (QTest::currentTestFailed())
        return;
    const QRect placed = XInput::windowGeometry(analysis_), experiment = XInput::windowGeometry(window_);
    QVERIFY2(!placed.intersects(experiment), qPrintable(QString("analysis window at %1,%2 %3×%4")
                                                           .arg(placed.x()).arg(placed.y())
                                                           .arg(placed.width()).arg(placed.height())));
    QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(placed));

    // A click on its table and on its plot leaves the keyboard where it was; the keypad
    // answers a whole series with it open: the keys reach the response button.
    XInput::click(placed.topLeft() + QPoint(120, 40));
    XInput::click(placed.center() + QPoint(0, placed.height() / 4));
    QTest::qWait(300);
    answerSeries(XInput::keycodeOf("KP_8"));
    QTRY_COMPARE(resultRows(results).size(), SampleRows + LevelCount);
    const QList<QStringList> rows = resultRows(results);
    for (int i = SampleRows; i < SampleRows + LevelCount; ++i) {
        QCOMPARE(rows[i][1], QString("wine"));
        QCOMPARE(rows[i][3], QString::number(i - SampleRows + 1));
        QCOMPARE(rows[i][18], QString("大"));
    }

    // 保存… as SVG: the drawing parses as XML and is the command's, the table beside it is the
    // command's CSV, for the file's earlier runs and this run's series.
    waitForTheFit();
    const QString svg = folder_.filePath("グラフ.svg"), svgTable = folder_.filePath("グラフ.csv");
    saveAs(svg);
    QTRY_VERIFY(QFileInfo::exists(svgTable));
    QCOMPARE(xmlProblem(readAll(svg)), QString());
    const QString linuxSvg = folder_.filePath("linux.svg");
    linuxAnalysis({"--plot", linuxSvg, "--format", "csv", results});
    QCOMPARE(readAll(svg), readAll(linuxSvg));
    QCOMPARE(readAll(svgTable), linuxAnalysis({"--format", "csv", results}));

    // After the dialog the keyboard is back with the experiment window: Next trial, Start,
    // and a series answered "shorter".
    XInput::key({"Return", "Return"});
    answerSeries(XInput::keycodeOf("KP_2"));
    QTRY_COMPARE(resultRows(results).size(), SampleRows + 2 * LevelCount);

    // 保存… as PNG under a name whose table exists: one question, answered yes (Y); the PNG
    // decodes, the table follows the run.
    waitForTheFit();
    const QString png = folder_.filePath("グラフ.png");
    saveAs(png);
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindowsNamed(AnalysisTitle).size() == 2, 20000);
    for (qulonglong w : visibleWindowsNamed(AnalysisTitle))
        if (w != analysis_)
            XInput::activate(w);
    QTest::qWait(300);
    XInput::key("y");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(png), 20000);
    QImage picture;
    QVERIFY(picture.load(png, "PNG"));
    QVERIFY(picture.width() > 400 && picture.height() > 300);
    QTRY_COMPARE(readAll(svgTable), linuxAnalysis({"--format", "csv", results}));

    // 閉じる hides it; Alt+C closes the program.
    const QRect frame = XInput::windowGeometry(analysis_);
    XInput::click(frame.bottomRight() + QPoint(-46, -19));
    QTRY_VERIFY(visibleWindowsNamed(AnalysisTitle).isEmpty());
    XInput::activate(window_);
    QTest::qWait(300);
    XInput::key("alt+c");
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 20000);
    QCOMPARE(program.exitCode(), 0);
}

// The save dialog runs a message loop of its own: the experiment window, given the keyboard
// back while it is open, still takes the keypad's answers.
void TestWindowsAnalysisE2e::keypadAnswersWhileItsBoxesAreOpen()
{
    const QString results = folder_.filePath("boxes-open.csv");
    QVERIFY(QFile::copy(QStringLiteral(MULLERLYER_SOURCE_DIR "/docs/sample-results.csv"), results));
    QProcess program;
    auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    program.setProcessEnvironment(wine::environment(prefix_));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start("wine", {programPath(), "--results", onDriveZ(results)});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowsNamed(Title).isEmpty(), 30000);
    window_ = visibleWindowsNamed(Title).first();
    XInput::activate(window_);
    QTest::qWait(300);
    XInput::key("Return"); // Start
    QTRY_VERIFY(levelShown(screenshot(window_)) != 0);
    openFromTheMenu();
    if (QTest::currentTestFailed())
        return;
    waitForTheFit();
    // A click on the response button gives the experiment window the keyboard back, as the
    // guide tells the experimenter.
    const auto answerThree = [this] {
        XInput::click(at(ResponseButton));
        QTest::qWait(500);
        for (int i = 0; i < 3; ++i) {
            const int level = levelShown(screenshot(window_));
            XInput::key(XInput::keycodeOf("KP_8"));
            QTRY_VERIFY2(levelShown(screenshot(window_)) != level, "the keypad's 8 was not taken");
        }
    };

    // The save dialog open.
    const QRect frame = XInput::windowGeometry(analysis_);
    XInput::click(frame.bottomRight() + SaveFromBottomRight);
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowsNamed(SaveDialogTitle).isEmpty(), 20000);
    answerThree();
    QTRY_COMPARE(resultRows(results).size(), SampleRows + 3);
    QVERIFY(!visibleWindowsNamed(SaveDialogTitle).isEmpty());

    const QList<QStringList> rows = resultRows(results);
    for (int i = SampleRows; i < rows.size(); ++i)
        QCOMPARE(rows[i][18], QString("大"));
}

QTEST_MAIN(TestWindowsAnalysisE2e)
#include "test_windows_analysis_e2e.moc"
