// The program binary on a real X server, used as a user uses it: real key presses (the keypad
// with NumLock on, Enter, Tab) and mouse clicks at the controls' places, typing into the boxes.
// What it shows is read from screenshots, what it saves from the files.
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "FileTestSupport.h"
#include "RunningProgram.h"
#include "ScreenReading.h"
#include "XInput.h"
#include "canvas/TBitmap.h"
#include "stimulus/BmpExport.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/TestFigure.h"

using namespace screen;

namespace {

// Places in the window's client area (the pictures and the grid: ScreenReading.h).
constexpr QPoint Edit1Box{308, 585};
constexpr QPoint Edit7Box{308, 617};
constexpr QPoint ResponseButton{996, 76};
constexpr QPoint Edit3Box{776, 657};
constexpr QPoint SaveButton{758, 602};

// The centre of figure kind i in the radio group: the items share the group's height below
// its caption, one under the other.
QPoint kindItem(int i)
{
    return {545, 572 + 20 + 25 * i + 12};
}

std::unique_ptr<TBitmap> testFigure(int kind, const StimulusBoxes& texts = {})
{
    auto picture = std::make_unique<TBitmap>();
    TBitmap comparison;
    drawTestFigure(*picture, comparison, texts, kind);
    return picture;
}

// The inside of the judgment cells under the eleven levels.
QList<QImage> judgmentCells(const QImage& screen)
{
    QList<QImage> cells;
    for (int column = 1; column <= LevelCount; ++column)
        cells << screen.copy(column * 41 + 3, GridTop + 25 + 3, 34, 18); // cells of 40 × 24, lines between
    return cells;
}

bool hasInk(const QImage& cell)
{
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (qGray(cell.pixel(x, y)) < 100)
                return true;
    return false;
}

bool fileComplete(const QString& path)
{
    return QFileInfo(path).size() == qint64(BmpFileSize);
}

} // namespace

class TestProgramE2e : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void seriesByKeyboardThenSave();
    void heldKeyRecordsOneJudgment();
    void figureKindsByMouse();
    void errorBoxForBadText();
    void keysAfterFocusSwitching_data();
    void keysAfterFocusSwitching();
    void seriesWithNumLockOff();
    void boxesFixedMidSeries();
    void keypadAfterTheSeriesWithNumLockOff_data();
    void keypadAfterTheSeriesWithNumLockOff();
    void figureKindsByTheirRows();
    void errorBoxFrame();
    void errorBoxKeepsTheKeyboard_data();
    void errorBoxKeepsTheKeyboard();
    void keypadTrains_data();
    void keypadTrains();
    void focusIsVisible();
    void cleanupTestCase();

private:
    // Clicks a box, selects its whole text and types the new one.
    void typeInto(const RunningProgram& program, QPoint box, const QString& text);
    // Presses the key and sees the program end normally.
    void closeWith(RunningProgram& program, const QString& key);
    // From Start: eleven answers, keyOf(trial) for each; every answer shows a new level and
    // the series shows each level once. The levels in the order shown go to levelsShown.
    void answerWholeSeries(const RunningProgram& program, const std::function<QString(int)>& keyOf,
                           QList<int>* levelsShown = nullptr);
    // Makes Next trial fail (a main line length that is not a number, then another figure
    // kind) and gives the error box once it has the keyboard.
    void openErrorBox(const RunningProgram& program, qulonglong* box);

    QTemporaryDir folder;
};

void TestProgramE2e::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (the test command starts Xvfb)");
    QVERIFY2(!XInput::tool().isEmpty(), "xdotool is not installed");
    QVERIFY2(QFileInfo(MULLERLYER_PROGRAM).isExecutable(), MULLERLYER_PROGRAM);
    if (!XInput::numLockOn())
        XInput::key("Num_Lock");
    QTRY_VERIFY2(XInput::numLockOn(), "NumLock stays off");
    qInfo("window manager: %s", XInput::windowManagerRunning() ? "yes" : "none");
}

void TestProgramE2e::cleanupTestCase()
{
    XInput::setNumLock(true);
}

void TestProgramE2e::typeInto(const RunningProgram& program, QPoint box, const QString& text)
{
    program.click(box.x(), box.y());
    XInput::key("ctrl+a");
    XInput::type(text);
}

void TestProgramE2e::closeWith(RunningProgram& program, const QString& key)
{
    QVERIFY2(XInput::numLockOn(), "NumLock went off");
    XInput::key(key);
    QVERIFY2(program.process().waitForFinished(10000), qPrintable(key + " did not close the window"));
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
}

void TestProgramE2e::answerWholeSeries(const RunningProgram& program, const std::function<QString(int)>& keyOf,
                                       QList<int>* levelsShown)
{
    QList<int> shown;
    int level = 0;
    QTRY_VERIFY((level = levelShown(program.screenshot())) != 0);
    shown << level;
    for (int trial = 0; trial < LevelCount; ++trial) {
        XInput::key(keyOf(trial));
        if (trial + 1 < LevelCount) {
            QTRY_VERIFY2((level = levelShown(program.screenshot())) != shown.last() && level != 0,
                         qPrintable(QStringLiteral("trial %1 shows %2").arg(trial + 1).arg(level)));
            shown << level;
        }
    }
    if (levelsShown)
        *levelsShown = shown;
    QList<int> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, (QList<int>{100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200}));
}

void TestProgramE2e::openErrorBox(const RunningProgram& program, qulonglong* box)
{
    typeInto(program, Edit1Box, "abc");
    program.click(kindItem(fkOutward).x(), kindItem(fkOutward).y());
    QList<qulonglong> boxes;
    QTRY_VERIFY((boxes = program.boxes()).size() == 1);
    QTRY_COMPARE(XInput::focusedWindow(), boxes.first());
    *box = boxes.first();
}

void TestProgramE2e::seriesByKeyboardThenSave()
{
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    // Its size and caption, and where it was laid out (a window manager may place it elsewhere).
    QCOMPARE(program.mainGeometry().size(), QSize(1008, 698));
    if (!XInput::windowManagerRunning())
        QCOMPARE(program.mainGeometry().topLeft(), QPoint(4, 13));
    qInfo("the window's client area at (%d, %d)", program.mainGeometry().x(), program.mainGeometry().y());
    QCOMPARE(XInput::windowName(program.mainWindow()), QStringLiteral("基礎実験・ミュラー・リヤー錯視の測定（恒常法）"));
    QCOMPARE(XInput::focusedWindow(), program.mainWindow());
    QTest::qWait(300);

    // At start-up: the default figure exactly as drawn, a white comparison picture, no judgments.
    QImage screen = program.screenshot();
    // One file for each desktop, so that runs on two X servers at once do not share it.
    const QByteArray manager = qgetenv("MULLERLYER_WINDOW_MANAGER");
    screen.save(QStringLiteral(MULLERLYER_SCREENSHOT_DIR "/mullerlyer-window") +
                (manager.isEmpty() ? QString() : "-" + QString::fromLocal8Bit(manager)) + ".png");
    QCOMPARE(differenceFrom(screen, TestPicture, *testFigure(fkInward)), QString());
    QCOMPARE(differenceFrom(screen, ComparisonPicture, TBitmap()), QString());
    for (const QImage& cell : judgmentCells(screen))
        QVERIFY(!hasInk(cell));

    // Two series, the first judged "longer" throughout, the second "shorter". Enter presses
    // Start; each keypad answer shows the next level, every level once.
    QList<QImage> longer;
    const QString keypad8 = XInput::keycodeOf("KP_8");
    const QString keypad2 = XInput::keycodeOf("KP_2");
    for (const QString& answer : {keypad8, keypad2}) {
        if (answer == keypad2)
            XInput::key({"Return", "Return"}); // Next trial has the focus after a series, then Start
        else
            XInput::key("Return");
        answerWholeSeries(program, [&](int) { return answer; });
        if (QTest::currentTestFailed())
            return;

        // Eleven equal judgments, all written.
        QList<QImage> cells;
        QTRY_VERIFY((cells = judgmentCells(program.screenshot()), std::all_of(cells.begin(), cells.end(), hasInk)));
        for (const QImage& cell : cells)
            QCOMPARE(cell, cells.first());
        if (longer.isEmpty())
            longer = cells;
        else
            QVERIFY2(cells.first() != longer.first(), "\"大\" and \"小\" look the same");
    }

    // Save by the keyboard alone: from Next trial, sixteen Tabs along the tab order reach the
    // path box (Tab selects its text), the path typed, Shift+Tab back to the save button, Enter.
    const QString path = folder.filePath("series.bmp");
    XInput::key(QStringList(16, QStringLiteral("Tab")));
    XInput::type(path);
    XInput::key({"shift+Tab", "Return"});
    QTRY_VERIFY(fileComplete(path));
    QCOMPARE(readFile(path.toStdString()), encodeBmp(*testFigure(fkInward)));
    closeWith(program, "alt+c");
}

void TestProgramE2e::heldKeyRecordsOneJudgment()
{
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    XInput::key("Return");
    int first = 0;
    QTRY_VERIFY((first = levelShown(program.screenshot())) != 0);

    // Held well past the keyboard's repeat delay: the repeats record nothing.
    XInput::hold(XInput::keycodeOf("KP_8"), 1500);
    int next = 0;
    QTRY_VERIFY((next = levelShown(program.screenshot())) != first);
    QTest::qWait(300);
    const QList<QImage> cells = judgmentCells(program.screenshot());
    QCOMPARE(std::count_if(cells.begin(), cells.end(), hasInk), 1);
    QCOMPARE(levelShown(program.screenshot()), next);
    // C alone on the response button is the Close button's mnemonic.
    closeWith(program, "c");
}

void TestProgramE2e::figureKindsByMouse()
{
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    for (int kind : {fkOutward, fkPair, fkBrentano, fkInward}) {
        program.click(kindItem(kind).x(), kindItem(kind).y());
        QTRY_COMPARE(differenceFrom(program.screenshot(), TestPicture, *testFigure(kind)), QString());
        // A relative name lands in the program's current directory, exactly as typed.
        const QString name = QStringLiteral("kind%1").arg(kind);
        typeInto(program, Edit3Box, name);
        program.click(SaveButton.x(), SaveButton.y());
        QTRY_VERIFY2(fileComplete(folder.filePath(name)), qPrintable(name));
        QVERIFY2(readFile(folder.filePath(name).toStdString()) == encodeBmp(*testFigure(kind)), qPrintable(name));
    }
    closeWith(program, "alt+c");
}

void TestProgramE2e::errorBoxForBadText()
{
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");

    // A main line length that is not a number, then another figure kind: Next trial fails.
    typeInto(program, Edit1Box, "abc");
    program.click(kindItem(fkOutward).x(), kindItem(fkOutward).y());
    QList<qulonglong> boxes;
    QTRY_VERIFY((boxes = program.boxes()).size() == 1);
    QCOMPARE(XInput::windowName(boxes.first()), QStringLiteral("mullerlyer"));
    QTRY_COMPARE(XInput::focusedWindow(), boxes.first());
    // Ctrl+C copies the box's title and text, as a message box does.
    QGuiApplication::clipboard()->clear();
    XInput::key("ctrl+c");
    QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("'abc' は整数ではありません.")));
    QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("mullerlyer")));

    // Enter dismisses it and the keyboard is back in the window.
    XInput::key("Return");
    QTRY_VERIFY(program.boxes().isEmpty());
    QTRY_COMPARE(XInput::focusedWindow(), program.mainWindow());

    // Still usable: the length mended, a kind chosen, the picture saved.
    typeInto(program, Edit1Box, "120");
    program.click(kindItem(fkBrentano).x(), kindItem(fkBrentano).y());
    StimulusBoxes texts;
    texts.lineLength = "120";
    QTRY_COMPARE(differenceFrom(program.screenshot(), TestPicture, *testFigure(fkBrentano, texts)), QString());
    const QString path = folder.filePath("after-error.bmp");
    typeInto(program, Edit3Box, path);
    program.click(SaveButton.x(), SaveButton.y());
    QTRY_VERIFY(fileComplete(path));
    QCOMPARE(readFile(path.toStdString()), encodeBmp(*testFigure(fkBrentano, texts)));
    QVERIFY(program.boxes().isEmpty());

    // A file that cannot be created: the path as typed in the box's message.
    typeInto(program, Edit3Box, "/nonexistent-folder/x.bmp");
    program.click(SaveButton.x(), SaveButton.y());
    QTRY_VERIFY((boxes = program.boxes()).size() == 1);
    QTRY_COMPARE(XInput::focusedWindow(), boxes.first());
    XInput::key("ctrl+c");
    QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(
        QStringLiteral("ファイル /nonexistent-folder/x.bmp を作成できません.")));
    XInput::key("Return");
    QTRY_VERIFY(program.boxes().isEmpty());
    QTRY_COMPARE(XInput::focusedWindow(), program.mainWindow());
    closeWith(program, "alt+c");
}

// Another window takes the keyboard, then the window gets it back: by the window manager's
// activation, by a click, or, the other window closed, by the pointer alone back over the
// window (on a bare server the keys then go to the window under the pointer, while Qt no
// longer counts the window as active). Every keyboard rule still holds: Enter, the keypad
// answers and the closing keys.
void TestProgramE2e::keysAfterFocusSwitching_data()
{
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("closing");
    for (const char* back : {"activation", "click", "pointer"})
        for (const char* closing : {"alt+c", "c", "alt+F4"})
            QTest::addRow("%s, then %s", back, closing) << QString(back) << QString(closing);
}

void TestProgramE2e::keysAfterFocusSwitching()
{
    QFETCH(QString, back);
    QFETCH(QString, closing);
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    QTRY_COMPARE(XInput::focusedWindow(), program.mainWindow());
    for (int round = 0; round < 2; ++round) {
        QWidget other;
        other.setWindowTitle(QStringLiteral("another program"));
        other.setGeometry(600, 300, 300, 200);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        XInput::activate(other.winId());
        QTRY_VERIFY(other.isActiveWindow());
        if (back == "click") {
            other.close();
            program.click(TestPicture.x() + 20, TestPicture.y() + 20);
        } else if (back == "pointer") {
            XInput::moveTo(other.geometry().center());
            other.close();
            XInput::moveTo(program.at(TestPicture.x() + 20, TestPicture.y() + 20));
        } else {
            XInput::activate(program.mainWindow());
            QTRY_VERIFY(!other.isActiveWindow());
        }
        QTest::qWait(200);
    }
    // Start still has the focus: Enter, then two answers.
    XInput::key("Return");
    int first = 0;
    QTRY_VERIFY((first = levelShown(program.screenshot())) != 0);
    XInput::key(XInput::keycodeOf("KP_8"));
    QTRY_VERIFY(levelShown(program.screenshot()) != first);
    XInput::key(XInput::keycodeOf("KP_2"));
    QList<QImage> cells;
    QTRY_VERIFY((cells = judgmentCells(program.screenshot()), std::count_if(cells.begin(), cells.end(), hasInk) == 2));
    closeWith(program, closing);
}

// NumLock off: the keypad's 8 and 2 send KP_Up and KP_Down. On the response button they are
// still the answers: every judgment under the level shown, the length box never stepped. The
// arrow keys themselves still move the focus.
void TestProgramE2e::seriesWithNumLockOff()
{
    XInput::setNumLock(false);
    // NumLock back on however the test ends, so a failure here does not fail the next tests.
    const std::shared_ptr<void> numLockBack(nullptr, [](void*) { XInput::setNumLock(true); });
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    QTRY_COMPARE(XInput::focusedWindow(), program.mainWindow());
    XInput::key("Return");
    const QString keypad8 = XInput::keycodeOf("KP_8"), keypad2 = XInput::keycodeOf("KP_2");
    QList<int> shown;
    answerWholeSeries(program, [&](int trial) { return trial % 2 ? keypad2 : keypad8; }, &shown);
    if (QTest::currentTestFailed())
        return;
    QList<QImage> cells;
    QTRY_VERIFY((cells = judgmentCells(program.screenshot()), std::all_of(cells.begin(), cells.end(), hasInk)));
    // Each judgment under the level shown when it was given: "大" under the levels of the
    // even trials, "小" under those of the odd ones.
    const auto cellOf = [&](int trial) { return cells.at((shown.at(trial) - 100) / 10); };
    QVERIFY2(cellOf(0) != cellOf(1), "\"大\" and \"小\" look the same");
    for (int trial = 2; trial < LevelCount; ++trial)
        QVERIFY2(cellOf(trial) == cellOf(trial % 2), qPrintable(QStringLiteral("trial %1's judgment").arg(trial)));

    // Next trial, Start; Down moves the focus to the length box, where mid-series the next
    // Down steps nothing: the box is read-only until Stop.
    XInput::key({"Return", "Return"});
    int level = 0;
    QTRY_VERIFY((level = levelShown(program.screenshot())) != 0);
    XInput::key(XInput::keycodeOf("Down"));
    QTest::qWait(200);
    QCOMPARE(levelShown(program.screenshot()), level);
    XInput::key(XInput::keycodeOf("Down"));
    QTest::qWait(200);
    QCOMPARE(levelShown(program.screenshot()), level);
    XInput::setNumLock(true);
    closeWith(program, "alt+c");
}

// Mid-series the boxes take no typing: a main line length typed, a frame width typed with
// the keypad (as an observer's answer that went astray), then a click on the response
// button: the figure and the bar stay as they were, and the next answer goes under the level
// shown.
void TestProgramE2e::boxesFixedMidSeries()
{
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    QTRY_COMPARE(XInput::focusedWindow(), program.mainWindow());
    XInput::key("Return");
    int level = 0;
    QTRY_VERIFY((level = levelShown(program.screenshot())) != 0);
    XInput::key(XInput::keycodeOf("KP_8"));
    QTRY_VERIFY(levelShown(program.screenshot()) != level);
    level = levelShown(program.screenshot());

    typeInto(program, Edit1Box, "12");
    program.click(Edit7Box.x(), Edit7Box.y());
    XInput::key(XInput::keycodeOf("KP_2"));
    program.click(ResponseButton.x(), ResponseButton.y());
    QTest::qWait(300);
    QCOMPARE(levelShown(program.screenshot()), level);
    QCOMPARE(differenceFrom(program.screenshot(), TestPicture, *testFigure(fkInward)), QString());
    XInput::key(XInput::keycodeOf("KP_8"));
    QList<QImage> cells;
    QTRY_VERIFY((cells = judgmentCells(program.screenshot()), std::count_if(cells.begin(), cells.end(), hasInk) == 2));
    QVERIFY(hasInk(cells.at((level - 100) / 10)));
    closeWith(program, "alt+c");
}

// NumLock off, after the eleventh answer the focus is on Next trial. Keypad keys that come
// after it (an observer pressing once too often, every digit key once), or the repeats of
// the eleventh answer held down, arrive there as arrows, Home, Page Up and so on: they do
// nothing, and the experimenter's Enter runs Next trial (the judgments emptied, the
// comparison picture white), the next one Start.
void TestProgramE2e::keypadAfterTheSeriesWithNumLockOff_data()
{
    QTest::addColumn<bool>("held"); // the eleventh answer held down
    QTest::newRow("extra presses") << false;
    QTest::newRow("eleventh answer held") << true;
}

void TestProgramE2e::keypadAfterTheSeriesWithNumLockOff()
{
    QFETCH(bool, held);
    XInput::setNumLock(false);
    const std::shared_ptr<void> numLockBack(nullptr, [](void*) { XInput::setNumLock(true); });
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    QTRY_COMPARE(XInput::focusedWindow(), program.mainWindow());
    XInput::key("Return");
    QTRY_VERIFY(levelShown(program.screenshot()) != 0);
    const auto judged = [&] {
        const QList<QImage> cells = judgmentCells(program.screenshot());
        return std::count_if(cells.begin(), cells.end(), hasInk);
    };
    const QString keypad2 = XInput::keycodeOf("KP_2");
    XInput::train(keypad2, LevelCount - 1, 40);
    QTRY_COMPARE(judged(), qsizetype(LevelCount - 1));
    if (held) {
        XInput::hold(XInput::keycodeOf("KP_8"), 1500);
    } else {
        QStringList keys{keypad2};
        for (const char* digit : {"KP_8", "KP_8", "KP_2", "KP_4", "KP_6", "KP_7", "KP_9", "KP_1", "KP_3", "KP_0", "KP_5"})
            keys << XInput::keycodeOf(digit);
        XInput::key(keys);
    }
    QTRY_COMPARE(judged(), qsizetype(LevelCount));
    QTest::qWait(300);
    QVERIFY2(program.isRunning(), "the window closed");

    XInput::key("Return");
    QTRY_VERIFY2(judged() == 0 && differenceFrom(program.screenshot(), ComparisonPicture, TBitmap()).isEmpty(),
                 "Enter did not run Next trial");
    XInput::key("Return");
    QTRY_VERIFY(levelShown(program.screenshot()) != 0);
    XInput::setNumLock(true);
    closeWith(program, "alt+c");
}

// A click anywhere in a figure kind's row selects it as a click on its circle does: right of
// the caption "2つ上下に", then during a series at the right end of ブレンターノ型's row and left
// of 外向図形のみ's circle, inside the group's frame. Each starts a new series with the focus
// on Start.
void TestProgramE2e::figureKindsByTheirRows()
{
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    QTRY_COMPARE(XInput::focusedWindow(), program.mainWindow());
    const auto judged = [&] {
        const QList<QImage> cells = judgmentCells(program.screenshot());
        return std::count_if(cells.begin(), cells.end(), hasInk);
    };
    const QString keypad8 = XInput::keycodeOf("KP_8");
    const struct {
        QPoint at;
        int kind;
    } clicks[] = {{{645, 660}, fkPair}, {{668, 680}, fkBrentano}, {{515, 629}, fkOutward}};
    for (const auto& click : clicks) {
        program.click(click.at.x(), click.at.y());
        QTRY_COMPARE(differenceFrom(program.screenshot(), TestPicture, *testFigure(click.kind)), QString());
        QTRY_COMPARE(differenceFrom(program.screenshot(), ComparisonPicture, TBitmap()), QString());
        QTRY_COMPARE(judged(), qsizetype(0));
        // Start has the focus: Enter starts the series, the keypad answers.
        XInput::key("Return");
        QTRY_VERIFY(levelShown(program.screenshot()) != 0);
        XInput::key(keypad8);
        QTRY_COMPARE(judged(), qsizetype(1));
    }
    closeWith(program, "alt+c");
}

// The error box is a dialog of the window with a fixed size: the window manager is told that
// its least and its greatest size are the size it has, and that it wants neither a minimise
// nor a maximise button or function (Motif hints). Where a window manager runs, it offers
// neither resizing nor maximising; a minimise that it offers all the same (openbox does on
// every dialog) leaves the box and the window on the screen and the keyboard with the box,
// and asked to grow the box keeps its size.
void TestProgramE2e::errorBoxFrame()
{
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    qulonglong box = 0;
    openErrorBox(program, &box);
    if (QTest::currentTestFailed())
        return;
    const QSize size = XInput::windowGeometry(box).size();
    const QString hints = XInput::property(box, "WM_NORMAL_HINTS");
    for (const char* bound : {"minimum", "maximum"}) {
        const QString line = QStringLiteral("program specified %1 size: %2 by %3").arg(bound).arg(size.width()).arg(size.height());
        QVERIFY2(hints.contains(line), qPrintable(hints));
    }
    // _MOTIF_WM_HINTS = flags, functions, decorations, ...
    const QStringList motif = XInput::property(box, "_MOTIF_WM_HINTS").section('=', 1).split(',');
    QVERIFY2(motif.size() >= 3, qPrintable(motif.join(',')));
    bool ok = false;
    const uint flags = motif.at(0).trimmed().toUInt(&ok, 16);
    const uint functions = motif.at(1).trimmed().toUInt(&ok, 16);
    const uint decorations = motif.at(2).trimmed().toUInt(&ok, 16);
    constexpr uint functionsGiven = 0x1, decorationsGiven = 0x2, all = 0x1;
    constexpr uint minimiseFunction = 0x8, maximiseFunction = 0x10, minimiseButton = 0x20, maximiseButton = 0x40;
    QVERIFY2((flags & functionsGiven) && !(functions & (all | minimiseFunction | maximiseFunction)),
             qPrintable(motif.join(',')));
    QVERIFY2((flags & decorationsGiven) && !(decorations & (all | minimiseButton | maximiseButton)),
             qPrintable(motif.join(',')));
    QVERIFY(XInput::property(box, "WM_TRANSIENT_FOR").contains(QString::number(program.mainWindow(), 16)));
    QVERIFY(XInput::property(box, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DIALOG"));

    if (XInput::windowManagerRunning()) {
        const QString actions = XInput::property(box, "_NET_WM_ALLOWED_ACTIONS");
        for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
            QVERIFY2(!actions.contains(action), qPrintable(actions));
        XInput::run({"windowminimize", QString::number(box)});
        QTest::qWait(500);
        QTRY_VERIFY(XInput::isViewable(box) && XInput::isViewable(program.mainWindow()));
        QTRY_COMPARE(XInput::focusedWindow(), box);
        XInput::run({"windowsize", QString::number(box), "600", "400"});
        QTest::qWait(500);
        QCOMPARE(XInput::windowGeometry(box).size(), size);
    }
    XInput::key("Return");
    QTRY_VERIFY(program.boxes().isEmpty());
    closeWith(program, "alt+c");
}

// Another program's window takes the keyboard while an error box is open, then the keyboard
// comes back to our window: given back to it, or, the other window closed, through the
// pointer (over our window as the other one closes, or moved onto it afterwards), or by a
// click on it. Our window is blocked while the box is open, so the box takes the keyboard:
// Enter or Esc dismisses it, and the window has the keyboard again.
void TestProgramE2e::errorBoxKeepsTheKeyboard_data()
{
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("key");
    QTest::newRow("focus given back, Enter") << "focus" << "Return";
    QTest::newRow("focus given back, Esc") << "focus" << "Escape";
    QTest::newRow("other window closes over ours") << "closes over" << "Return";
    QTest::newRow("pointer onto ours after the other closed") << "pointer" << "Return";
    QTest::newRow("click on our window") << "click" << "Return";
}

void TestProgramE2e::errorBoxKeepsTheKeyboard()
{
    QFETCH(QString, back);
    QFETCH(QString, key);
    if (XInput::windowManagerRunning() && (back == "closes over" || back == "pointer"))
        QSKIP("a window manager, not the pointer, gives the keyboard to a window");
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    qulonglong box = 0;
    openErrorBox(program, &box);
    if (QTest::currentTestFailed())
        return;
    {
        QWidget other;
        other.setWindowTitle(QStringLiteral("another program"));
        // Over our window, or beside it, where the pointer leaves it for ours.
        other.setGeometry(back == "pointer" ? QRect(1050, 300, 200, 200) : QRect(600, 300, 300, 200));
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        XInput::activate(other.winId());
        QTRY_VERIFY(other.isActiveWindow());
        QTRY_COMPARE(XInput::focusedWindow(), qulonglong(other.winId()));
        const QPoint inOurs = program.at(TestPicture.x() + 20, TestPicture.y() + 20);
        if (back == "focus") {
            XInput::activate(program.mainWindow());
        } else if (back == "click") {
            XInput::click(inOurs);
        } else {
            XInput::moveTo(other.geometry().center());
            other.close();
            if (back == "pointer")
                XInput::moveTo(inOurs);
        }
        QTRY_COMPARE(XInput::focusedWindow(), box);
    }
    XInput::key(key);
    QTRY_VERIFY(program.boxes().isEmpty());
    QTRY_COMPARE(XInput::focusedWindow(), program.mainWindow());
    closeWith(program, "alt+c");
}

// Presses of the keypad's 8 in quick trains: each press one judgment, however close; the held
// key (heldKeyRecordsOneJudgment) exactly one.
void TestProgramE2e::keypadTrains_data()
{
    QTest::addColumn<int>("gap");
    for (const int gap : {0, 1, 2, 5})
        QTest::addRow("%d ms apart", gap) << gap;
}

void TestProgramE2e::keypadTrains()
{
    QFETCH(int, gap);
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    QTRY_COMPARE(XInput::focusedWindow(), program.mainWindow());
    XInput::key("Return");
    QTRY_VERIFY(levelShown(program.screenshot()) != 0);
    constexpr int presses = 5;
    XInput::train(XInput::keycodeOf("KP_8"), presses, gap);
    QList<QImage> cells;
    QTRY_COMPARE((cells = judgmentCells(program.screenshot()), std::count_if(cells.begin(), cells.end(), hasInk)),
                 qsizetype(presses));
    QTest::qWait(300);
    cells = judgmentCells(program.screenshot());
    QCOMPARE(std::count_if(cells.begin(), cells.end(), hasInk), qsizetype(presses));
    closeWith(program, "alt+c");
}

// The focused button shows its focus: at start-up (Start) and after a series answered from
// the keyboard alone (Next trial), the button differs from itself without the focus.
void TestProgramE2e::focusIsVisible()
{
    RunningProgram program(MULLERLYER_PROGRAM, folder.path());
    QVERIFY2(program.mainWindow(), "the window did not appear");
    QTRY_COMPARE(XInput::focusedWindow(), program.mainWindow());
    QTest::qWait(300);
    const QRect start(412, 500, 75, 61);
    const QRect next(572, 500, 117, 61);
    const QImage startFocused = program.screenshot().copy(start);
    program.click(Edit1Box.x(), Edit1Box.y());
    QTest::qWait(300);
    QVERIFY2(program.screenshot().copy(start) != startFocused, "Start looks the same with and without the focus");

    program.click(start.center().x(), start.center().y());
    QTRY_VERIFY(levelShown(program.screenshot()) != 0);
    for (int trial = 0; trial < LevelCount; ++trial)
        XInput::key(XInput::keycodeOf("KP_8"));
    QList<QImage> cells;
    QTRY_VERIFY((cells = judgmentCells(program.screenshot()), std::all_of(cells.begin(), cells.end(), hasInk)));
    QTest::qWait(300);
    const QImage nextFocused = program.screenshot().copy(next);
    program.click(Edit1Box.x(), Edit1Box.y());
    QTest::qWait(300);
    QVERIFY2(program.screenshot().copy(next) != nextFocused, "Next trial looks the same with and without the focus");
    closeWith(program, "alt+c");
}

QTEST_MAIN(TestProgramE2e)
#include "test_program_e2e.moc"
