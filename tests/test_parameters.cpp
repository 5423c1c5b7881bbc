// Parameter conversion: defaults, colours, rounding, and the order in which each drawing
// reads its boxes (the first bad box in that order is the one reported).
#include <QtTest>

#include <vector>

#include "BoxOrder.h"
#include "runtime/Exceptions.h"
#include "stimulus/Parameters.h"

namespace {

// Runs the read and returns its conversion message; "(no error)" never matches a conversion
// message, so a read that does not throw fails the caller's check. Exceptions of other types are
// not caught here.
std::string failureOf(const auto& read)
{
    try {
        read();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "(no error)";
}

// The expected text for a box whose text is not an integer; it quotes the text unchanged.
std::string messageFor(const std::string& text)
{
    return "'" + text + "' は整数ではありません";
}

// With any two boxes bad, the error names the one read first.
template <typename Read>
void verifyFirstBadBoxReported(const std::vector<Box>& order, Read read)
{
    // Tries every pair first < second in the read order, n·(n−1)/2 cases; the distinct texts
    // bad<i> show which box was reported, and it must be the earlier one.
    for (std::size_t first = 0; first < order.size(); ++first) {
        for (std::size_t second = first + 1; second < order.size(); ++second) {
            StimulusBoxes texts;
            texts.*order[first].text = "bad" + std::to_string(first);
            texts.*order[second].text = "bad" + std::to_string(second);
            const std::string message = failureOf([&] { read(texts); });
            QVERIFY2(message == messageFor(texts.*order[first].text), message.c_str());
        }
    }
}

} // namespace

class TestParameters : public QObject {
    Q_OBJECT
private slots:
    void defaultsConvert();
    void grayColor_data();
    void grayColor();
    void roundHalfEven_data();
    void roundHalfEven();
    void testReadStopsAtFirstBadBox();
    void comparisonReadStopsAtFirstBadBox();
    void spinBoxesNeverFail();
};

void TestParameters::defaultsConvert()
{
    // Empty braces give default boxes; 16777215 is white (0xFFFFFF) and 0 is black.
    const TestFigureParameters t = readTestParameters({}, fkInward);
    QCOMPARE(t.spanX, 151);
    QCOMPARE(t.spanY, 2);
    QCOMPARE(t.frameColor, 0);
    QCOMPARE(t.fillColor, 16777215);
    QCOMPARE(t.finColor, 0);
    QCOMPARE(t.frameWidth, 1);
    QCOMPARE(t.finWidth, 1);
    QCOMPARE(t.finLength, 50);
    QCOMPARE(t.finAngle, 30);
    QCOMPARE(t.halfGap, 75);
    QCOMPARE(t.kind, int(fkInward));

    const ComparisonParameters c = readComparisonParameters({});
    QCOMPARE(c.spanX, 151);
    QCOMPARE(c.spanY, 2);
    QCOMPARE(c.frameColor, 0);
    QCOMPARE(c.fillColor, 16777215);
    QCOMPARE(c.frameWidth, 1);
}

void TestParameters::grayColor_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("color");
    QTest::newRow("black") << 0 << 0;
    QTest::newRow("middle grey") << 128 << 0x808080;
    QTest::newRow("white") << 255 << 0xFFFFFF;
    // Levels outside 0..255 are not clamped: the expected values spill into higher bytes or go
    // negative.
    QTest::newRow("256 spills into the top byte") << 256 << 16843008;
    QTest::newRow("-1") << -1 << -65793;
    // The wrapping rows compute their expected value in unsigned arithmetic, where overflow is
    // defined, and only then cast to int.
    QTest::newRow("wraps around") << 2147483647 << int(2147483647u * 65793u);
    QTest::newRow("minimum wraps") << int(-2147483647 - 1) << int(0x80000000u * 65793u);
}

void TestParameters::grayColor()
{
    QFETCH(int, level);
    QFETCH(int, color);
    QCOMPARE(::grayColor(level), color);
}

void TestParameters::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");
    // Halves go to the nearest even integer for both signs; other fractions go to the nearest
    // integer.
    QTest::newRow("75.5 up to even") << 75.5 << qint64(76);
    QTest::newRow("76.5 down to even") << 76.5 << qint64(76);
    QTest::newRow("0.5 to 0") << 0.5 << qint64(0);
    QTest::newRow("1.5 to 2") << 1.5 << qint64(2);
    QTest::newRow("-0.5 to 0") << -0.5 << qint64(0);
    QTest::newRow("-1.5 to -2") << -1.5 << qint64(-2);
    QTest::newRow("-2.5 to -2") << -2.5 << qint64(-2);
    QTest::newRow("below half") << 43.3 << qint64(43);
    QTest::newRow("above half") << -43.6 << qint64(-44);
    QTest::newRow("large half") << 1073741823.5 << qint64(1073741824);
}

void TestParameters::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(qint64, rounded);
    QCOMPARE(::roundHalfEven(value), rounded);
}

void TestParameters::testReadStopsAtFirstBadBox()
{
    verifyFirstBadBoxReported(testFigureBoxes(), [](const StimulusBoxes& texts) { readTestParameters(texts, fkInward); });
}

void TestParameters::comparisonReadStopsAtFirstBadBox()
{
    // Only the comparison's text boxes after the spin boxes take part, since the spin boxes never
    // raise.
    const std::vector<Box> textBoxes(comparisonBoxes().begin() + SpinBoxCount, comparisonBoxes().end());
    verifyFirstBadBoxReported(textBoxes, [](const StimulusBoxes& texts) { readComparisonParameters(texts); });
}

void TestParameters::spinBoxesNeverFail()
{
    // Non-integer, empty, fractional, sign-only and one-past-int32 texts must all read without
    // raising and give spans of 1.
    for (const char* text : {"abc", "", "1.5", "-", "2147483648"}) {
        StimulusBoxes texts;
        texts.compLength = text;
        texts.compHeight = text;
        const ComparisonParameters p = readComparisonParameters(texts);
        QCOMPARE(p.spanX, 1);
        QCOMPARE(p.spanY, 1);
    }
}

QTEST_GUILESS_MAIN(TestParameters)
#include "test_parameters.moc"
