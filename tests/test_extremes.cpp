// Every numeric box across the whole 32-bit range, for every kind and for the bar:
// each drawing must finish (quickly, without overflow or out-of-range access, which the
// sanitizer build checks) and end with the 24-bit switch.
#include <QtTest>

#include "BoxOrder.h"
#include "CanvasTestSupport.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/TestFigure.h"

namespace {

// Both ends of the 32-bit range and their neighbours, small values around zero, and values at and
// next to the picture's 400-pixel width.
const char* const extremeValues[] = {"-2147483648", "-2147483647", "-2000000000", "-65536", "-1", "0", "1",
                                     "2", "399", "400", "65536", "2000000000", "2147483646", "2147483647"};

bool endsWith24BitSwitch(const CanvasLog& log)
{
    // The emptiness check keeps back() from running on an empty log; an empty log counts as a
    // failure.
    return !log.empty() && log.back() == "PixelFormat=pf24bit";
}

} // namespace

class TestExtremes : public QObject {
    Q_OBJECT
private slots:
    void testFigureBox_data();
    void testFigureBox();
    void barBox_data();
    void barBox();
    void allBoxesAtOnce_data();
    void allBoxesAtOnce();
    void hugeOutlineCoversThePicture();
};

void TestExtremes::testFigureBox_data()
{
    QTest::addColumn<int>("box");
    for (int box = 0; box < int(testFigureBoxes().size()); ++box)
        QTest::newRow(testFigureBoxes()[box].name) << box;
}

void TestExtremes::testFigureBox()
{
    QFETCH(int, box);
    // Every extreme value in the chosen box is tried with every kind from fkInward to fkBrentano,
    // each on a fresh pair of pictures.
    for (const char* value : extremeValues)
        for (int kind = fkInward; kind <= fkBrentano; ++kind) {
            StimulusBoxes texts;
            texts.*testFigureBoxes()[box].text = value;
            TBitmap test, comparison;
            CanvasLog log;
            // Only the test picture is recorded; the comparison picture must stay blank.
            test.Canvas().setRecorder(&log);
            drawTestFigure(test, comparison, texts, kind);
            QVERIFY2(endsWith24BitSwitch(log), value);
            QVERIFY(isBlank(comparison));
        }
}

void TestExtremes::barBox_data()
{
    QTest::addColumn<int>("box");
    for (int box = 0; box < int(comparisonBoxes().size()); ++box)
        QTest::newRow(comparisonBoxes()[box].name) << box;
}

void TestExtremes::barBox()
{
    QFETCH(int, box);
    for (const char* value : extremeValues) {
        StimulusBoxes texts;
        // One box at a time takes the extreme text, and the others keep their defaults.
        texts.*comparisonBoxes()[box].text = value;
        TBitmap picture;
        CanvasLog log;
        picture.Canvas().setRecorder(&log);
        drawComparisonBar(picture, texts);
        QVERIFY2(endsWith24BitSwitch(log), value);
    }
}

void TestExtremes::allBoxesAtOnce_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("kind");
    for (const char* value : {"-2147483648", "2147483647", "2000000000"})
        for (int kind = fkInward; kind <= fkBrentano; ++kind)
            QTest::addRow("%s, kind %d", value, kind) << QString(value) << kind;
}

void TestExtremes::allBoxesAtOnce()
{
    QFETCH(QString, value);
    QFETCH(int, kind);
    const std::string v = value.toStdString();
    // All twelve boxes take the same text, in member order.
    const StimulusBoxes texts{v, v, v, v, v, v, v, v, v, v, v, v};
    TBitmap test, comparison;
    CanvasLog log;
    test.Canvas().setRecorder(&log);
    drawTestFigure(test, comparison, texts, kind);
    QVERIFY(endsWith24BitSwitch(log));
    // No check follows: the bar drawing only has to return without a fault, which the sanitizer
    // build watches.
    drawComparisonBar(comparison, texts);
}

void TestExtremes::hugeOutlineCoversThePicture()
{
    // A two-billion-pixel pen centred on a line through the picture paints all of it.
    StimulusBoxes texts;
    texts.frameWidth = "2000000000";
    texts.frameGray = "7";
    TBitmap test, comparison;
    drawTestFigure(test, comparison, texts, fkInward);
    // Every pixel must end up in the frame grey 7.
    QCOMPARE(countPixels(test, grayColor(7)), TBitmap::Width * TBitmap::Height);
}

QTEST_GUILESS_MAIN(TestExtremes)
#include "test_extremes.moc"
