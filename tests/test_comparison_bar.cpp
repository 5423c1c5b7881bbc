// The comparison bar: its place for every level and height, its pixels at the edges,
// and the white picture a failed read leaves.
#include <QtTest>

#include "BoxOrder.h"
#include "CanvasTestSupport.h"
#include "runtime/Exceptions.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/TestFigure.h"

namespace {

// Only the two spin-box texts are set; every other box keeps what a default-constructed
// StimulusBoxes holds, so each case varies just the level and the height.
StimulusBoxes barTexts(const QString& length, const QString& height)
{
    StimulusBoxes texts;
    texts.compLength = length.toStdString();
    texts.compHeight = height.toStdString();
    return texts;
}

// Every non-white pixel of the picture must be inside the rectangle and have the colour
// given by inside().
template <typename Inside>
void verifyOnly(const TBitmap& picture, int left, int top, int right, int bottom, Inside inside)
{
    // Scans the whole picture with inclusive bounds; QFAIL returns from this helper only, so the
    // first mismatch is reported, the rest goes unchecked, and the calling slot still ends as
    // failed.
    for (int y = 0; y < TBitmap::Height; ++y)
        for (int x = 0; x < TBitmap::Width; ++x) {
            // A rectangle with left greater than right or top greater than bottom contains
            // nothing, and then every pixel must be white.
            const bool within = x >= left && x <= right && y >= top && y <= bottom;
            const TColor expected = within ? inside(x, y) : clWhite;
            if (picture.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("(%1,%2): %3 instead of %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(picture.pixel(x, y))
                                     .arg(expected)));
        }
}

} // namespace

class TestComparisonBar : public QObject {
    Q_OBJECT
private slots:
    void levels_data();
    void levels();
    void heights_data();
    void heights();
    void pixels_data();
    void pixels();
    void wideOutlineSpreadsBothWays();
    void callsAndLastStep();
    void badBoxLeavesPictureWhite_data();
    void badBoxLeavesPictureWhite();
};

void TestComparisonBar::levels_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("leftX");
    QTest::addColumn<int>("rightX");
    // Each row is length, leftX, rightX; rightX − leftX + 1 always equals the length, and every
    // row fits leftX = 200 − (length + 1) / 2 rounded half to even, e.g. 150 → 75.5 → 76 → 124,
    // 110 → 55.5 → 56 → 144, 100 → 50.5 → 50 → 150.
    const int table[][3] = {{100, 150, 249}, {110, 144, 253}, {120, 140, 259}, {130, 134, 263},
                            {140, 130, 269}, {150, 124, 273}, {160, 120, 279}, {170, 114, 283},
                            {180, 110, 289}, {190, 104, 293}, {200, 100, 299}};
    for (const auto& row : table)
        QTest::addRow("%d", row[0]) << row[0] << row[1] << row[2];
}

void TestComparisonBar::levels()
{
    QFETCH(int, length);
    QFETCH(int, leftX);
    QFETCH(int, rightX);
    TBitmap picture;
    // Height 1 makes the bar a single row, so only its horizontal extent is under test.
    drawComparisonBar(picture, barTexts(QString::number(length), "1"));
    // A black line on row 199 from leftX to rightX, nothing else.
    verifyOnly(picture, leftX, 199, rightX, 199, [](int, int) { return clBlack; });
}

void TestComparisonBar::heights_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("topY");
    QTest::addColumn<int>("bottomY");
    QTest::addColumn<bool>("bar");
    // The rows follow the same rule as the levels: topY = 200 − (height + 1) / 2 rounded half to
    // even and bottomY = topY + height − 1, e.g. height 4 → 2.5 → 2 → 198..201, height 10 → 5.5 →
    // 6 → 194..203; height 0 leaves topY one below bottomY. Only heights of 2 and more expect a
    // filled rectangle.
    QTest::newRow("0") << 0 << 200 << 199 << false;
    QTest::newRow("1") << 1 << 199 << 199 << false;
    QTest::newRow("2") << 2 << 198 << 199 << true;
    QTest::newRow("3") << 3 << 198 << 200 << true;
    QTest::newRow("4") << 4 << 198 << 201 << true;
    QTest::newRow("5") << 5 << 197 << 201 << true;
    QTest::newRow("10") << 10 << 194 << 203 << true;
}

void TestComparisonBar::heights()
{
    QFETCH(int, height);
    QFETCH(int, topY);
    QFETCH(int, bottomY);
    QFETCH(bool, bar);
    TBitmap picture;
    CanvasLog log;
    picture.Canvas().setRecorder(&log);
    StimulusBoxes texts = barTexts("150", QString::number(height));
    // The geometry comes from the parsed boxes without drawing, and the drawing is then checked
    // against the same numbers.
    const BarGeometry g = barGeometry(readComparisonParameters(texts));
    QCOMPARE(g.topY, topY);
    QCOMPARE(g.bottomY, bottomY);
    drawComparisonBar(picture, texts);
    // A bar expects the fill rectangle from topY to topY + height + 1 (height 5 gives
    // Rectangle(124,197,275,203), as callsAndLastStep shows); a flat bar expects the outline's
    // line to column 274, one past the last black pixel 273 that the defaults case of pixels
    // shows.
    const QString body = bar ? QStringLiteral("Rectangle(124,%1,275,%2)").arg(topY).arg(topY + height + 1)
                             : QStringLiteral("LineTo(274,%1)").arg(topY);
    // Only this one call is looked for among those recorded; on failure the whole call list is
    // printed.
    QVERIFY2(geometryCalls(log).contains(body), qPrintable(geometryCalls(log).join(' ')));
}

void TestComparisonBar::pixels_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("frameWidth");
    QTest::addColumn<QList<int>>("box"); // left, top, right, bottom of what is not white
    QTest::addColumn<QList<int>>("inside"); // box of pixels in the fill grey (200), or empty

    // Each row gives the texts and frame width, then the non-white box and the grey box. Length
    // 401 gives leftX = 200 − 201 = −1, so the left column falls off the picture and 0..399
    // remains, while 400 gives 200.5 → 200 and leftX 0. Height 0 paints rows 199 and 200 although
    // its geometry is 200..199.
    QTest::newRow("defaults") << "150" << "1" << "1" << QList<int>{124, 199, 273, 199} << QList<int>{};
    QTest::newRow("151") << "151" << "1" << "1" << QList<int>{124, 199, 274, 199} << QList<int>{};
    QTest::newRow("height 2: both rows framed") << "150" << "2" << "1" << QList<int>{124, 198, 273, 199}
                                                << QList<int>{};
    QTest::newRow("height 3: one fill row") << "150" << "3" << "1" << QList<int>{124, 198, 273, 200}
                                            << QList<int>{125, 199, 272, 199};
    QTest::newRow("height 0: rows 199 and 200") << "150" << "0" << "1" << QList<int>{124, 199, 273, 200}
                                                << QList<int>{};
    QTest::newRow("length 0: two outline pixels") << "0" << "1" << "1" << QList<int>{199, 199, 200, 199}
                                                  << QList<int>{};
    QTest::newRow("spin text not an integer reads 0") << "abc" << "1" << "1" << QList<int>{199, 199, 200, 199}
                                                       << QList<int>{};
    QTest::newRow("length 1: one pixel keeps the fill") << "1" << "1" << "1" << QList<int>{199, 199, 199, 199}
                                                        << QList<int>{199, 199, 199, 199};
    QTest::newRow("length 400: full width") << "400" << "1" << "1" << QList<int>{0, 199, 399, 199} << QList<int>{};
    QTest::newRow("length 401: first column dropped") << "401" << "1" << "1" << QList<int>{0, 199, 399, 199}
                                                      << QList<int>{};
    QTest::newRow("frameWidth 0: fill only") << "150" << "3" << "0" << QList<int>{124, 198, 273, 200}
                                             << QList<int>{124, 198, 273, 200};
    QTest::newRow("frameWidth -1: fill only") << "150" << "1" << "-1" << QList<int>{124, 199, 273, 199}
                                              << QList<int>{124, 199, 273, 199};
}

void TestComparisonBar::pixels()
{
    QFETCH(QString, length);
    QFETCH(QString, height);
    QFETCH(QString, frameWidth);
    QFETCH(QList<int>, box);
    QFETCH(QList<int>, inside);
    StimulusBoxes texts = barTexts(length, height);
    // A fill grey of 200 tells fill pixels apart from both the white background and the black
    // outline.
    texts.fillGray = "200";
    texts.frameWidth = frameWidth.toStdString();
    TBitmap picture;
    drawComparisonBar(picture, texts);
    verifyOnly(picture, box[0], box[1], box[2], box[3], [&](int x, int y) {
        // With an empty inside list, every non-white pixel must be black.
        const bool fill = !inside.isEmpty() && x >= inside[0] && x <= inside[2] && y >= inside[1] && y <= inside[3];
        return fill ? grayColor(200) : clBlack;
    });
}

void TestComparisonBar::wideOutlineSpreadsBothWays()
{
    // A 5-pixel outline is centred on the border pixels: two pixels out, two in.
    StimulusBoxes texts = barTexts("150", "20");
    texts.frameWidth = "5";
    texts.fillGray = "200";
    TBitmap picture;
    drawComparisonBar(picture, texts);
    const BarGeometry g = barGeometry(readComparisonParameters(texts));
    // The middle row keeps the side checks away from the rounded corners.
    const int midY = (g.topY + g.bottomY) / 2;
    QCOMPARE(picture.pixel(g.leftX - 2, midY), clBlack);
    QCOMPARE(picture.pixel(g.leftX - 3, midY), clWhite);
    QCOMPARE(picture.pixel(g.leftX + 2, midY), clBlack);
    QCOMPARE(picture.pixel(g.leftX + 3, midY), grayColor(200));
    QCOMPARE(picture.pixel(200, g.topY - 2), clBlack);
    QCOMPARE(picture.pixel(200, g.topY - 3), clWhite);
    QCOMPARE(picture.pixel(200, g.bottomY + 2), clBlack);
    QCOMPARE(picture.pixel(200, g.bottomY + 3), clWhite);
    QCOMPARE(picture.pixel(200, midY), grayColor(200));
    // Rounded corners: the far corner of the square around a corner pixel stays white.
    QCOMPARE(picture.pixel(g.leftX - 2, g.topY - 2), clWhite);
}

void TestComparisonBar::callsAndLastStep()
{
    TBitmap picture;
    CanvasLog log;
    picture.Canvas().setRecorder(&log);
    drawComparisonBar(picture, barTexts("150", "5"));
    // The full call sequence: the picture is whitened, the fill is painted with the pen cleared,
    // then the outline runs through the border pixels themselves (height 5 puts them on rows 197
    // and 201, columns 124 and 273) back to its start, and the 24-bit switch comes last; 16777215
    // is white and 0 is black.
    QCOMPARE(toStringList(log),
             (QStringList{"Brush.Color=16777215", "FillRect(0,0,400,400)", "Pen.Style=psClear",
                          "Brush.Color=16777215", "Rectangle(124,197,275,203)", "Pen.Style=psSolid",
                          "Pen.Color=0", "Pen.Width=1", "MoveTo(124,197)", "LineTo(273,197)", "LineTo(273,201)",
                          "LineTo(124,201)", "LineTo(124,197)", "PixelFormat=pf24bit"}));
}

void TestComparisonBar::badBoxLeavesPictureWhite_data()
{
    QTest::addColumn<int>("box");
    // Starts after the spin boxes, which never raise on bad text (as spinBoxesNeverFail in the
    // parameter tests shows), so only boxes that can fail become rows.
    for (int box = SpinBoxCount; box < int(comparisonBoxes().size()); ++box)
        QTest::newRow(comparisonBoxes()[box].name) << box;
}

void TestComparisonBar::badBoxLeavesPictureWhite()
{
    QFETCH(int, box);
    StimulusBoxes texts;
    texts.*comparisonBoxes()[box].text = "abc";
    TBitmap picture;
    // A default bar is drawn first, so the later blank check proves that the failed call wiped an
    // earlier drawing.
    drawComparisonBar(picture, {});
    QVERIFY(!isBlank(picture));
    // Recording starts here, so the log holds only the failing call.
    CanvasLog log;
    picture.Canvas().setRecorder(&log);
    try {
        drawComparisonBar(picture, texts);
        QFAIL("no error raised");
    } catch (const EConvertError& e) {
        // The message quotes the bad text unchanged.
        QCOMPARE(e.Message(), std::string("'abc' は整数ではありません"));
    }
    QVERIFY(isBlank(picture));
    // The failed call records only the whitening, so the picture is cleared before the bad box
    // stops the drawing, and nothing more is painted.
    QCOMPARE(toStringList(log), (QStringList{"Brush.Color=16777215", "FillRect(0,0,400,400)"}));
}

QTEST_GUILESS_MAIN(TestComparisonBar)
#include "test_comparison_bar.moc"
