// The result grid's menu in the middle of a series, on a real X server with and without a
// window manager: the right-click leaves the focus on the response button, and after each
// menu item (and Esc on the menu) the keypad answers again, every answer recorded.
#include <QFile>
#include <QtTest>

#include "RunningProgram.h"
#include "ScreenReading.h"
#include "XInput.h"
#include "results/ResultsCsv.h"

using namespace screen;

namespace {

std::size_t rowsIn(const QString& path)
{
    try {
        return readResultsFile(QFile::encodeName(path).toStdString()).size();
    } catch (const std::exception&) {
        return 0;
    }
}

// The grid's menu while recording: コピー, 結果を記録…, 記録を止める, 集計とグラフ….
enum MenuItem { Copy = 0, Record = 1, Stop = 2, Analysis = 3, EscapeOnMenu = -1 };

} // namespace

class TestGridMenuE2e : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (the test command starts Xvfb)");
        QVERIFY2(!XInput::tool().isEmpty(), "xdotool is not installed");
        XInput::setNumLock(true);
    }

    void keypadAnswersAfterEachMenuItem()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("r.csv");
        RunningProgram program(MULLERLYER_PROGRAM, folder.path(), {"--results", path});
        QVERIFY2(program.mainWindow(), "the window did not appear");
        XInput::key("Return"); // Start
        int answers = 0;
        std::size_t recorded = 0;
        // One keypad press. It answered when its row is written, or, while not recording,
        // when the next level comes up (no window covers the comparison picture then).
        const auto answerOnce = [&](bool recording) {
            int level = 0;
            if (!recording)
                QTRY_VERIFY_WITH_TIMEOUT((level = levelShown(program.screenshot())) != 0, 10000);
            XInput::key(XInput::keycodeOf(answers % 2 ? "KP_2" : "KP_8"));
            ++answers;
            if (recording) {
                ++recorded;
                QTRY_COMPARE_WITH_TIMEOUT(rowsIn(path), recorded, 10000);
            } else {
                const int previous = level;
                QTRY_VERIFY2_WITH_TIMEOUT((level = levelShown(program.screenshot())) != previous && level != 0,
                                          "the keypad press did not answer", 10000);
            }
        };
        answerOnce(true);
        QVERIFY(!QTest::currentTestFailed());

        // 記録を止める, then 結果を記録… (OK on the same file) records again; the analysis
        // window comes last, as it may lie over the experiment window.
        bool recording = true;
        int column = 0;
        for (const MenuItem item : {EscapeOnMenu, Copy, Stop, Record, Analysis}) {
            const int windowsBefore = program.boxes().size();
            // Another level cell each time: xdotool's --sync waits long for a move to where
            // the pointer already is.
            const QPoint cell = program.at(GridCell.x() + 41 * column++, GridCell.y());
            XInput::run({"mousemove", "--sync", QString::number(cell.x()), QString::number(cell.y()), "click", "3"});
            QTest::qWait(500);
            if (item == EscapeOnMenu)
                XInput::key("Escape");
            else // without 記録を止める, 集計とグラフ… is the third item
                XInput::key(QStringList(recording || item < Stop ? item + 1 : item, "Down") + QStringList{"Return"});
            if (item == Record) {
                QTRY_COMPARE(program.boxes().size(), windowsBefore + 1);
                XInput::key("Return");
                QTRY_COMPARE(program.boxes().size(), windowsBefore);
            }
            if (item == Analysis)
                QTRY_COMPARE(program.boxes().size(), windowsBefore + 1);
            if (item == Stop || item == Record)
                recording = item == Record;
            QTest::qWait(300);
            answerOnce(recording);
            QVERIFY2(!QTest::currentTestFailed(), qPrintable(QString("after menu item %1").arg(int(item))));
        }
        QCOMPARE(rowsIn(path), std::size_t(answers - 1)); // all but the one after 記録を止める
    }
};

QTEST_MAIN(TestGridMenuE2e)
#include "test_grid_menu_e2e.moc"
