// The Windows program (mullerlyer.exe, cross-built) under wine on an X server, used as a user
// uses it: real key presses (the keypad with NumLock on and off, Enter, Alt+C) and clicks at
// the controls' places. What it shows is read from screenshots, what it writes from the files.
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "FileTestSupport.h"
#include "ScreenReading.h"
#include "WineProgram.h"
#include "XInput.h"
#include "canvas/TBitmap.h"
#include "stimulus/BmpExport.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/TestFigure.h"

using namespace screen;
using namespace wine;

namespace {

constexpr const char* Title = "基礎実験・ミュラー・リヤー錯視の測定（恒常法）";
// Places in the window's client area.
constexpr QPoint Edit1Box{308, 585};
constexpr QPoint Edit7Box{308, 617};
constexpr QPoint Edit3Box{776, 657};
constexpr QPoint SaveButton{758, 602};
constexpr QPoint NextTrialButton{630, 530};
constexpr QPoint StopButton{529, 530};
constexpr QPoint SpinEdit1Box{670, 474};
constexpr QPoint SpinEdit1Up{714, 465};
constexpr QPoint SpinEdit2Box{670, 434};
constexpr QPoint ResponseButton{996, 76};
// A level cell of the grid, over the hidden box Edit5 (the grid lies above it).
constexpr QPoint GridLevelCell{308, GridTop + 16};

std::unique_ptr<TBitmap> testFigure(int kind)
{
    auto picture = std::make_unique<TBitmap>();
    TBitmap comparison;
    drawTestFigure(*picture, comparison, StimulusBoxes{}, kind);
    return picture;
}

// The level whose bar of that height the comparison picture shows exactly, or 0.
int levelShownAtHeight(const QImage& shot, int height)
{
    for (int level = 90; level <= 210; ++level) {
        TBitmap picture;
        StimulusBoxes texts;
        texts.compLength = std::to_string(level);
        texts.compHeight = std::to_string(height);
        drawComparisonBar(picture, texts);
        if (differenceFrom(shot, ComparisonPicture, picture).isEmpty())
            return level;
    }
    return 0;
}

} // namespace

class TestWindowsProgramE2e : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void experimentUnderWine();
    void keyboardSpinBoxesAndGrid();
    void arrowsAltAndF10MidSeries();
    void topRowAnswers();

private:
    QImage screenshot() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(WId(window_)).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Gives a window the keyboard; wine takes it over a moment after the X server.
    static void focus(qulonglong window)
    {
        XInput::activate(window);
        QTest::qWait(300);
    }
    QPoint at(QPoint client) const { return XInput::windowGeometry(window_).topLeft() + client; }
    void typeInto(QPoint box, const QString& text)
    {
        XInput::click(at(box));
        XInput::key("ctrl+a");
        XInput::type(text);
    }
    // Starts the program and waits for its window.
    void start(QProcess& program, const QStringList& arguments);
    // From Start: eleven answers with the key; every answer shows the next level.
    void answerSeries(const QString& key);

    QTemporaryDir ownPrefix_;
    QTemporaryDir folder_{QDir::tempPath() + "/mullerlyer-wine-XXXXXX"};
    QString prefix_;
    qulonglong window_ = 0;
};

void TestWindowsProgramE2e::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "needs an X server");
    QVERIFY2(!XInput::tool().isEmpty(), "xdotool is not installed");
    QVERIFY2(QFileInfo::exists(programPath()), qPrintable(programPath() + " is missing: build the Windows program"));
    prefix_ = wine::prefix(ownPrefix_);
    QVERIFY2(!prefix_.isEmpty(), "no wine prefix");
    XInput::setNumLock(true);
}

void TestWindowsProgramE2e::cleanupTestCase()
{
    XInput::setNumLock(true);
    // Nothing of the test's own prefix outlives it.
    if (prefix_ == ownPrefix_.path())
        wine::run(prefix_, "wineserver", {"-k"});
}

void TestWindowsProgramE2e::start(QProcess& program, const QStringList& arguments)
{
    program.setProcessEnvironment(wine::environment(prefix_));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start("wine", QStringList{programPath()} + arguments);
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowsNamed(Title).isEmpty(), 30000);
    window_ = visibleWindowsNamed(Title).first();
}

void TestWindowsProgramE2e::answerSeries(const QString& key)
{
    int level = 0;
    QTRY_VERIFY((level = levelShown(screenshot())) != 0);
    for (int trial = 0; trial < LevelCount; ++trial) {
        XInput::key(key);
        if (trial + 1 < LevelCount)
            QTRY_VERIFY2(levelShown(screenshot()) != level, qPrintable(QString("trial %1").arg(trial + 2)));
        level = levelShown(screenshot());
    }
}

void TestWindowsProgramE2e::experimentUnderWine()
{
    const QString results = folder_.filePath("results.csv");
    QProcess program;
    auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    // The window, found by its title, shows the default figure exactly and a blank comparison.
    start(program, {"--results", onDriveZ(results), "--observer", "wine"});
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(differenceFrom(screenshot(), TestPicture, *testFigure(fkInward)), QString());
    QCOMPARE(differenceFrom(screenshot(), ComparisonPicture, TBitmap()), QString());
    XInput::activate(window_);

    // A series answered "longer" with the keypad's 8, NumLock on; Enter presses Start.
    const QString keypad8 = XInput::keycodeOf("KP_8"), keypad2 = XInput::keycodeOf("KP_2");
    XInput::key("Return");
    answerSeries(keypad8);
    QTRY_COMPARE(resultRows(results).size(), 11);

    // Then "shorter" with NumLock off: the keypad's 2 arrives as the down arrow without the
    // extended-key bit, and still answers. Next trial has the focus after a series, then Start.
    XInput::setNumLock(false);
    XInput::key({"Return", "Return"});
    answerSeries(keypad2);
    XInput::setNumLock(true);
    QTRY_COMPARE(resultRows(results).size(), 22);
    const QList<QStringList> rows = resultRows(results);
    for (int i = 0; i < 22; ++i) {
        const QStringList& row = rows[i];
        QCOMPARE(row.size(), 21);
        QCOMPARE(row[1], QString("wine"));
        QCOMPARE(row[2], QString::number(i < 11 ? 1 : 2));
        QCOMPARE(row[3], QString::number(i % 11 + 1));
        QCOMPARE(row[18], QString(i < 11 ? "大" : "小"));
        QCOMPARE(row[19], QString(i < 11 ? "1" : "0"));
    }

    // A key held down well past the repeat delay counts once.
    XInput::key({"Return", "Return"});
    int first = 0;
    QTRY_VERIFY((first = levelShown(screenshot())) != 0);
    XInput::hold(keypad8, 1500);
    QTRY_VERIFY(levelShown(screenshot()) != first);
    QTest::qWait(500);
    QTRY_COMPARE(resultRows(results).size(), 23);
    QTest::qWait(300);
    QCOMPARE(resultRows(results).size(), 23);

    // The test picture saved where typed, the drawing's bytes.
    const QString bmp = folder_.filePath("s.bmp");
    typeInto(Edit3Box, onDriveZ(bmp));
    XInput::click(at(SaveButton));
    QTRY_COMPARE(QFileInfo(bmp).size(), qint64(BmpFileSize));
    QCOMPARE(readFile(bmp.toStdString()), encodeBmp(*testFigure(fkInward)));

    // The series stopped; a main line length that is not a number, then Next trial: the
    // error box, titled by the program's name, goes with Enter.
    XInput::click(at(StopButton));
    typeInto(Edit1Box, "abc");
    XInput::click(at(NextTrialButton));
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindowsNamed("^mullerlyer$").isEmpty(), 10000);
    focus(visibleWindowsNamed("^mullerlyer$").first());
    XInput::key("Return");
    QTRY_VERIFY(visibleWindowsNamed("^mullerlyer$").isEmpty());

    // Alt+C closes the window and the program ends.
    focus(window_);
    XInput::key("alt+c");
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 20000);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(resultRows(results).size(), 23);
}

void TestWindowsProgramE2e::keyboardSpinBoxesAndGrid()
{
    const QString results = folder_.filePath("spin.csv");
    QProcess program;
    auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    start(program, {"--results", onDriveZ(results)});
    if (QTest::currentTestFailed())
        return;
    XInput::activate(window_);
    QTRY_COMPARE(differenceFrom(screenshot(), TestPicture, *testFigure(fkInward)), QString());
    screenshot().save(QStringLiteral(MULLERLYER_SCREENSHOT_DIR "/mullerlyer-window-wine.png"));

    // Start has the focus; the keypad does nothing there, NumLock off too (no arrow moves the
    // focus), so Enter still starts the series.
    XInput::setNumLock(false);
    XInput::key({XInput::keycodeOf("KP_2"), XInput::keycodeOf("KP_8"), XInput::keycodeOf("KP_4")});
    XInput::setNumLock(true);
    XInput::key("Return");
    int level = 0;
    QTRY_VERIFY((level = levelShown(screenshot())) != 0);

    // The grid's right-click menu mid-series moves neither the focus nor the current cell:
    // after it the keypad still answers.
    const int menusBefore = XInput::run({"search", "--onlyvisible", "--name", ".*"}).split('\n').size();
    XInput::run({"mousemove", "--sync", QString::number(at(GridLevelCell).x()), QString::number(at(GridLevelCell).y()),
                 "click", "3"});
    QTRY_VERIFY(XInput::run({"search", "--onlyvisible", "--name", ".*"}).split('\n').size() > menusBefore);
    XInput::key("Escape");
    QTRY_COMPARE(XInput::run({"search", "--onlyvisible", "--name", ".*"}).split('\n').size(), menusBefore);
    QList<int> answered{level};
    XInput::key(XInput::keycodeOf("KP_8"));
    QTRY_VERIFY(levelShown(screenshot()) != level);
    level = levelShown(screenshot());

    // Mid-series the boxes of the figure and the bar, the spin boxes and the grid's levels
    // take no edits: typing, the up key and the up button change nothing, and after a click
    // on the response button the keypad answers the level shown, drawn as the figure's
    // values say, and its row says so.
    XInput::click(at(Edit7Box));
    XInput::key(XInput::keycodeOf("KP_2"));
    typeInto(Edit1Box, "12");
    typeInto(SpinEdit2Box, "5");
    XInput::click(at(SpinEdit1Box));
    XInput::key("Up");
    XInput::click(at(SpinEdit1Up));
    XInput::click(at(GridLevelCell));
    XInput::type("9");
    XInput::key("Return");
    XInput::click(at(ResponseButton));
    QTest::qWait(300);
    QCOMPARE(levelShownAtHeight(screenshot(), 1), level);
    QCOMPARE(differenceFrom(screenshot(), TestPicture, *testFigure(fkInward)), QString());
    answered << level;
    XInput::key(XInput::keycodeOf("KP_8"));
    QTRY_VERIFY(levelShown(screenshot()) != level);
    level = levelShown(screenshot());
    QTRY_COMPARE(resultRows(results).size(), 2);
    const QStringList row = resultRows(results)[1];
    QCOMPARE(row[16], QString::number(answered.last())); // compLength
    QCOMPARE(row[17], QString("1"));                      // compHeight
    QCOMPARE(row[6], QString("150"));                     // lineLength
    QCOMPARE(row[10], QString("1"));                      // frameWidth

    // Stop frees them again.
    XInput::click(at(StopButton));

    // The spin boxes: a typed letter is refused, digits taken, each change redrawn; the up key
    // and the up button write the value + 1.
    typeInto(SpinEdit2Box, "5x");
    QTRY_COMPARE(levelShownAtHeight(screenshot(), 5), level);
    XInput::click(at(SpinEdit1Box));
    XInput::key("Up");
    QTRY_COMPARE(levelShownAtHeight(screenshot(), 5), level + 1);
    XInput::click(at(SpinEdit1Up));
    QTRY_COMPARE(levelShownAtHeight(screenshot(), 5), level + 2);

    // Ctrl+C on the result grid, clicked where it covers a box: the whole grid, tab-separated,
    // on the clipboard, its levels as they were before the series.
    XInput::click(at(GridLevelCell));
    XInput::key("ctrl+c");
    QString expected;
    for (int l = 100; l <= 200; l += 10)
        expected += "\t" + QString::number(l);
    expected += "\n判断";
    for (int l = 100; l <= 200; l += 10)
        expected += answered.contains(l) ? "\t大" : "\t";
    expected += "\n";
    QTRY_COMPARE(QGuiApplication::clipboard()->text().replace("\r\n", "\n"), expected);

    // From the grid, Tab wraps round to the close button; C alone there closes the window.
    XInput::key("Tab");
    XInput::key("c");
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 20000);
    QCOMPARE(program.exitCode(), 0);
}

// Mid-series the real arrow keys (beside the keypad), Alt alone and F10 change nothing on the
// response button: the keypad's next presses answer under the level shown, and every row
// of the file is one of the series' levels, each once.
void TestWindowsProgramE2e::arrowsAltAndF10MidSeries()
{
    const QString results = folder_.filePath("arrows.csv");
    QProcess program;
    auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    start(program, {"--results", onDriveZ(results)});
    if (QTest::currentTestFailed())
        return;
    focus(window_);
    XInput::key("Return"); // Start
    int level = 0;
    QTRY_VERIFY((level = levelShown(screenshot())) != 0);
    const QString keypad8 = XInput::keycodeOf("KP_8"), keypad2 = XInput::keycodeOf("KP_2");
    const QStringList besideTheKeypad{"Down", "Up", "Left", "Right", "Alt_L", "F10"};
    for (int trial = 0; trial < LevelCount; ++trial) {
        if (trial >= 2) {
            XInput::key(besideTheKeypad);
            QTest::qWait(300);
            QCOMPARE(levelShown(screenshot()), level);
        }
        XInput::key(trial % 2 ? keypad2 : keypad8);
        if (trial + 1 < LevelCount)
            QTRY_VERIFY2(levelShown(screenshot()) != level, qPrintable(QString("trial %1").arg(trial + 2)));
        level = levelShown(screenshot());
    }
    QTRY_COMPARE(resultRows(results).size(), LevelCount);
    QSet<QString> levels;
    for (const QStringList& row : resultRows(results))
        levels.insert(row[16]); // compLength
    QSet<QString> series;
    for (int l = 100; l <= 200; l += 10)
        series.insert(QString::number(l));
    QCOMPARE(levels, series);

    // Alt+C still closes the window.
    XInput::key("alt+c");
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 20000);
    QCOMPARE(program.exitCode(), 0);
}

// Without a keypad: with --keys both the top row's 8 answers; the grid's menu item
// 「上段の 8 と 2 でも答える」, checked by it, unchecks it: the top row's 2 then does nothing and
// the keypad's 2 answers.
void TestWindowsProgramE2e::topRowAnswers()
{
    const QString results = folder_.filePath("top-row.csv");
    QProcess program;
    auto stop = qScopeGuard([&] {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    });
    start(program, {"--results", onDriveZ(results), "--keys", "both"});
    if (QTest::currentTestFailed())
        return;
    focus(window_);
    XInput::key("Return"); // Start
    answerSeries("8");
    QTRY_COMPARE(resultRows(results).size(), LevelCount);
    for (const QStringList& row : resultRows(results))
        QCOMPARE(row[18], QString("大"));

    // Next trial, Start; the menu's last item.
    XInput::key({"Return", "Return"});
    int level = 0;
    QTRY_VERIFY((level = levelShown(screenshot())) != 0);
    const auto allWindows = [] { return XInput::run({"search", "--onlyvisible", "--name", ".*"}).split('\n'); };
    const QStringList before = allWindows();
    XInput::run({"mousemove", "--sync", QString::number(at(GridLevelCell).x()), QString::number(at(GridLevelCell).y()),
                 "click", "3"});
    QString menu;
    QTRY_VERIFY(!(menu = [&] {
                     for (const QString& w : allWindows())
                         if (!before.contains(w))
                             return w;
                     return QString();
                 }())
                     .isEmpty());
    const QRect items = XInput::windowGeometry(menu.toULongLong());
    XInput::click(QPoint(items.left() + 40, items.bottom() - 10));
    QTRY_COMPARE(allWindows().size(), before.size());
    XInput::key("2");
    QTest::qWait(500);
    QCOMPARE(levelShown(screenshot()), level);
    XInput::key(XInput::keycodeOf("KP_2"));
    QTRY_VERIFY(levelShown(screenshot()) != level);
    QTRY_COMPARE(resultRows(results).size(), LevelCount + 1);
    QCOMPARE(resultRows(results).last()[18], QString("小"));
    XInput::key("alt+c");
    QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 20000);
}

QTEST_MAIN(TestWindowsProgramE2e)
#include "test_windows_program_e2e.moc"
