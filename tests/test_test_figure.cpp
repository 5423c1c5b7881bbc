// The test figure: the calls it makes, kind by kind, the pixels they leave, its
// geometry at the edges, and the state a failed read leaves.
#include <QtTest>

#include "BoxOrder.h"
#include "CanvasTestSupport.h"
#include "runtime/Exceptions.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/TestFigure.h"

namespace {

// Builds a call string such as "MoveTo(124,199)", the same text geometryCalls gives for a recorded
// call, so expected lists can be written from coordinates.
QString point(const char* op, int x, int y)
{
    return QStringLiteral("%1(%2,%3)").arg(op).arg(x).arg(y);
}

// A segment is recorded as a MoveTo to its start followed by a LineTo to its end.
QStringList segment(int x1, int y1, int x2, int y2)
{
    return {point("MoveTo", x1, y1), point("LineTo", x2, y2)};
}

// The outline is a closed path of five calls that starts and ends at the top-left corner. When top
// equals bottom, as for a one-pixel line, it runs along the row and back.
QStringList outline(int l, int t, int r, int b)
{
    return {point("MoveTo", l, t), point("LineTo", r, t), point("LineTo", r, b), point("LineTo", l, b),
            point("LineTo", l, t)};
}

// Draws one test figure with a recorder attached to the test picture only. The log therefore holds
// every call on the test canvas and none on the comparison picture.
struct Drawing {
    TBitmap test;
    TBitmap comparison;
    CanvasLog log;

    explicit Drawing(const StimulusBoxes& texts = {}, int kind = fkInward)
    {
        // The recorder must be set before drawing, because calls made earlier are not logged.
        test.Canvas().setRecorder(&log);
        drawTestFigure(test, comparison, texts, kind);
    }
};

} // namespace

class TestTestFigure : public QObject {
    Q_OBJECT
private slots:
    void workedExampleCalls_data();
    void workedExampleCalls();
    void workedExamplePixels_data();
    void workedExamplePixels();
    void layersInOrder();
    void barFormCalls_data();
    void barFormCalls();
    void barFormLeavesWhiteInsideBlackFrame();
    void geometry_data();
    void geometry();
    void singlePixelLineKeepsItsColourUnderTheOutline();
    void withoutOutlineOnlyFinsShow();
    void withoutFinsOnlyTheLineShows_data();
    void withoutFinsOnlyTheLineShows();
    void inwardFinsAtZeroDegreesLieUnderTheOutline();
    void brentanoBarWithoutOutline();
    void pairGapZeroDrawsInwardOverOutward();
    void kindOutsideRangeDrawsNothing_data();
    void kindOutsideRangeDrawsNothing();
    void badBoxLeavesBothPicturesWhite_data();
    void badBoxLeavesBothPicturesWhite();
};

void TestTestFigure::workedExampleCalls_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("calls");
    // Default boxes give a 150-pixel line on row 199 from column 124 to 273, with 50-pixel fins at
    // 30 degrees that step 43 columns and 25 rows (50·cos 30 ≈ 43.3, 50·sin 30 = 25). The body
    // segment ends at 274, the outline at 273, and inward fins point toward the centre.
    QTest::newRow("inward") << int(fkInward)
                            << segment(124, 199, 274, 199) + segment(124, 199, 167, 174) + segment(124, 199, 167, 224) +
                                   segment(273, 199, 230, 174) + segment(273, 199, 230, 224) +
                                   outline(124, 199, 273, 199);
    // Outward fins start at the same ends but point away from the centre: 124 − 43 = 81 and 273 +
    // 43 = 316.
    QTest::newRow("outward") << int(fkOutward)
                             << segment(124, 199, 274, 199) + segment(124, 199, 81, 174) + segment(124, 199, 81, 224) +
                                    segment(273, 199, 316, 174) + segment(273, 199, 316, 224) +
                                    outline(124, 199, 273, 199);
    QTest::newRow("pair") << int(fkPair)
                          << segment(124, 124, 274, 124) + segment(124, 274, 274, 274) + segment(124, 124, 81, 99) +
                                 segment(124, 124, 81, 149) + segment(273, 124, 316, 99) +
                                 segment(273, 124, 316, 149) + segment(124, 274, 167, 249) +
                                 segment(124, 274, 167, 299) + segment(273, 274, 230, 249) +
                                 segment(273, 274, 230, 299) + outline(124, 124, 273, 124) +
                                 outline(124, 274, 273, 274);
    // Brentano joins two 150-pixel halves at column 223. Fins at 74 point left, fins at the shared
    // vertex 223 point right, and fins at 374 point left.
    QTest::newRow("Brentano") << int(fkBrentano)
                              << segment(74, 199, 224, 199) + segment(224, 199, 375, 199) + segment(74, 199, 31, 174) +
                                     segment(74, 199, 31, 224) + segment(223, 199, 266, 174) +
                                     segment(223, 199, 266, 224) + segment(374, 199, 331, 174) +
                                     segment(374, 199, 331, 224) + outline(74, 199, 223, 199) +
                                     outline(223, 199, 374, 199);
}

void TestTestFigure::workedExampleCalls()
{
    QFETCH(int, kind);
    QFETCH(QStringList, calls);
    const Drawing d({}, kind);
    // Unlike the full log in layersInOrder, geometryCalls leaves out the pen and brush settings,
    // the clearing FillRect and the format switch, so only the figure's own shapes are compared.
    QCOMPARE(geometryCalls(d.log), calls);
}

void TestTestFigure::workedExamplePixels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("inward") << int(fkInward) << 124 << 273 << QList<int>{199};
    QTest::newRow("outward") << int(fkOutward) << 124 << 273 << QList<int>{199};
    QTest::newRow("pair") << int(fkPair) << 124 << 273 << QList<int>{124, 274};
    QTest::newRow("Brentano") << int(fkBrentano) << 74 << 374 << QList<int>{199};
}

void TestTestFigure::workedExamplePixels()
{
    QFETCH(int, kind);
    QFETCH(int, firstColumn);
    QFETCH(int, lastColumn);
    QFETCH(QList<int>, rows);
    const Drawing d({}, kind);
    // Each main line is a black row of pixels, nothing beside its ends.
    for (int row : rows) {
        // The two columns just outside must stay white. So the body's LineTo to 274 leaves 274
        // unpainted, and no fin spills onto the line's row beyond its ends.
        for (int x = firstColumn; x <= lastColumn; ++x)
            QVERIFY2(d.test.pixel(x, row) == clBlack, qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(row)));
        QCOMPARE(d.test.pixel(firstColumn - 1, row), clWhite);
        QCOMPARE(d.test.pixel(lastColumn + 1, row), clWhite);
    }
    // Each fin stops one pixel short of its tip: the tip is white, the pixel one step
    // back along the fin's long axis (43 columns against 25 rows) is black.
    const QStringList calls = geometryCalls(d.log);
    // A single line has four fins, Brentano's three vertices have six, and the pair's two lines
    // have eight.
    const int fins = kind == fkPair ? 8 : kind == fkBrentano ? 6 : 4;
    // Fin calls follow the body segments: one segment, or two calls, for a single line; two
    // segments, or four calls, for the pair and Brentano.
    const int firstFin = kind == fkPair || kind == fkBrentano ? 4 : 2;
    for (int i = 0; i < fins; ++i) {
        // "MoveTo(" and "LineTo(" are both seven characters long, so mid(7) and chopped(1) leave
        // just "x,y".
        const QStringList from = calls[firstFin + 2 * i].mid(7).chopped(1).split(',');
        const QStringList to = calls[firstFin + 2 * i + 1].mid(7).chopped(1).split(',');
        const int tipX = to[0].toInt(), tipY = to[1].toInt();
        // The step signs give the direction from the fin's start to its tip, so subtracting them
        // moves one pixel back toward the start.
        const int stepX = tipX > from[0].toInt() ? 1 : -1, stepY = tipY > from[1].toInt() ? 1 : -1;
        QCOMPARE(d.test.pixel(tipX, tipY), clWhite);
        // With 43 columns against 25 rows, the fin advances one column per pixel. So the pixel
        // before the tip lies one column back, on the tip's row or one row back.
        QVERIFY(d.test.pixel(tipX - stepX, tipY) == clBlack || d.test.pixel(tipX - stepX, tipY - stepY) == clBlack);
    }
    // The 24-bit switch is checked on the test picture, and the comparison picture passed
    // alongside must stay blank.
    QCOMPARE(d.test.PixelFormat(), pf24bit);
    QVERIFY(isBlank(d.comparison));
}

void TestTestFigure::layersInOrder()
{
    // Clear, bodies in the fill grey, fins in the fin grey, outline in the frame grey,
    // the 24-bit switch last.
    StimulusBoxes texts;
    // Each grey and width box gets a distinct value, so every layer's pen can be told apart in the
    // log.
    texts.fillGray = "200";
    texts.finGray = "100";
    texts.frameGray = "50";
    texts.finWidth = "2";
    texts.frameWidth = "3";
    const Drawing d(texts, fkInward);
    // 16777215 has 255 in all three colour bytes. Each grey g appears as g · 65793, the same byte
    // in each channel: 200 gives 13158600, 100 gives 6579300 and 50 gives 3289650. At line width 1
    // the body is a one-pixel stroke in the fill grey, and each layer sets its pen style before
    // its colour and width.
    const QStringList expected =
        QStringList{"Brush.Color=16777215", "FillRect(0,0,400,400)", "Pen.Style=psClear",
                    "Brush.Color=13158600", "Pen.Style=psSolid", "Pen.Width=1", "Pen.Color=13158600"} +
        segment(124, 199, 274, 199) + QStringList{"Pen.Style=psSolid", "Pen.Color=6579300", "Pen.Width=2"} +
        segment(124, 199, 167, 174) + segment(124, 199, 167, 224) + segment(273, 199, 230, 174) +
        segment(273, 199, 230, 224) + QStringList{"Pen.Style=psSolid", "Pen.Color=3289650", "Pen.Width=3"} +
        outline(124, 199, 273, 199) + QStringList{"PixelFormat=pf24bit"};
    QCOMPARE(toStringList(d.log), expected);
}

void TestTestFigure::barFormCalls_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("calls");
    // At line width 5 the body becomes a Rectangle instead of a segment. Upper fins start from the
    // top row 197, lower fins from the bottom row 201, and the outline encloses rows 197 to 201.
    QTest::newRow("outward") << int(fkOutward)
                             << QStringList{"Rectangle(124,197,275,203)"} + segment(124, 197, 81, 172) +
                                    segment(124, 201, 81, 226) + segment(273, 197, 316, 172) +
                                    segment(273, 201, 316, 226) + outline(124, 197, 273, 201);
    // Each Brentano half gets its own rectangle and its own outline, both reaching the shared
    // vertex column 223.
    QTest::newRow("Brentano") << int(fkBrentano)
                              << QStringList{"Rectangle(74,197,225,203)", "Rectangle(224,197,375,203)"} +
                                     segment(74, 197, 31, 172) + segment(74, 201, 31, 226) +
                                     segment(223, 197, 266, 172) + segment(223, 201, 266, 226) +
                                     segment(374, 197, 331, 172) + segment(374, 201, 331, 226) +
                                     outline(74, 197, 223, 201) + outline(223, 197, 374, 201);
}

void TestTestFigure::barFormCalls()
{
    QFETCH(int, kind);
    QFETCH(QStringList, calls);
    StimulusBoxes texts;
    texts.lineWidth = "5";
    const Drawing d(texts, kind);
    QCOMPARE(geometryCalls(d.log), calls);
}

void TestTestFigure::barFormLeavesWhiteInsideBlackFrame()
{
    StimulusBoxes texts;
    texts.lineWidth = "5";
    texts.finWidth = "0";
    const Drawing d(texts, fkOutward);
    for (int y = 197; y <= 201; ++y)
        for (int x = 124; x <= 273; ++x) {
            // Only the outline's four sides are black. With the default fill the rectangle's
            // interior stays white, and finWidth 0 keeps the fins off the picture.
            const bool border = y == 197 || y == 201 || x == 124 || x == 273;
            QVERIFY2(d.test.pixel(x, y) == (border ? clBlack : clWhite),
                     qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
        }
    // Two rows of 150 pixels, plus the three inner rows 198 to 200 on each of the two end columns,
    // give 306.
    QCOMPARE(countPixels(d.test, clBlack), 2 * 150 + 2 * 3);
}

void TestTestFigure::geometry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("lineLength");
    QTest::addColumn<QString>("lineWidth");
    QTest::addColumn<QString>("finLength");
    QTest::addColumn<QString>("finAngle");
    QTest::addColumn<QString>("pairGap");
    // leftX, topY, rightX, bottomY, halfGap, shiftX, midX, farX, finDX, finDY
    QTest::addColumn<QList<int>>("expected");

    const int in = fkInward, out = fkOutward;
    // The expected values fit leftX = 200 − round((length + 1) / 2), with halves going to the even
    // neighbour, and rightX = leftX + length − 1. For 150, 75.5 rounds to 76, giving 124 and 273;
    // for 149, 75 gives 125 and 273.
    QTest::newRow("150: half 75.5 goes to 76") << in << "150" << "1" << "50" << "30" << "150"
                                              << QList<int>{124, 199, 273, 199, 75, 25, 273, 273, -43, 25};
    QTest::newRow("151: half 76") << in << "151" << "1" << "50" << "30" << "150"
                                  << QList<int>{124, 199, 274, 199, 75, 25, 274, 274, -43, 25};
    QTest::newRow("152: half 76.5 goes to 76") << in << "152" << "1" << "50" << "30" << "150"
                                              << QList<int>{124, 199, 275, 199, 75, 25, 275, 275, -43, 25};
    QTest::newRow("149") << in << "149" << "1" << "50" << "30" << "150"
                         << QList<int>{125, 199, 273, 199, 75, 25, 273, 273, -43, 25};
    QTest::newRow("153") << in << "153" << "1" << "50" << "30" << "150"
                         << QList<int>{123, 199, 275, 199, 75, 25, 275, 275, -43, 25};
    // The same rule fits the rows: topY = 200 − round((width + 1) / 2) and bottomY = topY + width
    // − 1. Width 0 gives 0.5 → 0, so topY 200 lies below bottomY 199.
    QTest::newRow("lineWidth 0: row 200, bottom row above it")
        << in << "150" << "0" << "50" << "30" << "150" << QList<int>{124, 200, 273, 199, 75, 25, 273, 273, -43, 25};
    QTest::newRow("lineWidth 2") << in << "150" << "2" << "50" << "30" << "150"
                                 << QList<int>{124, 198, 273, 199, 75, 25, 273, 273, -43, 25};
    QTest::newRow("lineWidth 3") << in << "150" << "3" << "50" << "30" << "150"
                                 << QList<int>{124, 198, 273, 200, 75, 25, 273, 273, -43, 25};
    QTest::newRow("lineWidth 4") << in << "150" << "4" << "50" << "30" << "150"
                                 << QList<int>{124, 198, 273, 201, 75, 25, 273, 273, -43, 25};
    QTest::newRow("lineWidth 5") << in << "150" << "5" << "50" << "30" << "150"
                                 << QList<int>{124, 197, 273, 201, 75, 25, 273, 273, -43, 25};
    // Length 1 gives columns 199 to 199 and length 0 gives the empty span 200 to 199. Length −10
    // gives −4.5 → −4, so 204 to 193.
    QTest::newRow("lineLength 1") << in << "1" << "1" << "50" << "30" << "150"
                                  << QList<int>{199, 199, 199, 199, 75, 25, 199, 199, -43, 25};
    QTest::newRow("lineLength 0") << in << "0" << "1" << "50" << "30" << "150"
                                  << QList<int>{200, 199, 199, 199, 75, 25, 199, 199, -43, 25};
    QTest::newRow("lineLength -10") << in << "-10" << "1" << "50" << "30" << "150"
                                    << QList<int>{204, 199, 193, 199, 75, 25, 193, 193, -43, 25};
    // cos 90 as a double is a tiny nonzero value that rounds to 0, while sin 90 gives the full 50
    // rows.
    QTest::newRow("90 degrees: cosine rounds to 0")
        << in << "150" << "1" << "50" << "90" << "150" << QList<int>{124, 199, 273, 199, 75, 25, 273, 273, 0, 50};
    QTest::newRow("0 degrees outward") << out << "150" << "1" << "50" << "0" << "150"
                                       << QList<int>{124, 199, 273, 199, 75, 25, 273, 273, 50, 0};
    QTest::newRow("0 degrees inward") << in << "150" << "1" << "50" << "0" << "150"
                                      << QList<int>{124, 199, 273, 199, 75, 25, 273, 273, -50, 0};
    // cos 150 ≈ −0.866 gives −43 and sin 150 = 0.5 gives 25, the same fin as inward at 30 degrees.
    QTest::newRow("outward 150 is inward 30") << out << "150" << "1" << "50" << "150" << "150"
                                              << QList<int>{124, 199, 273, 199, 75, 25, 273, 273, -43, 25};
    // A negative angle flips the sine, so finDY becomes −25 while finDX keeps the outward sign.
    QTest::newRow("negative angle turns the fins over")
        << out << "150" << "1" << "50" << "-30" << "150" << QList<int>{124, 199, 273, 199, 75, 25, 273, 273, 43, -25};
    // A negative finLength flips both fin components and makes shiftX −25, half the length.
    QTest::newRow("negative finLength") << out << "150" << "1" << "-50" << "30" << "150"
                                        << QList<int>{124, 199, 273, 199, 75, -25, 273, 273, -43, -25};
    // halfGap is half the pairGap with ties to even: 151/2 = 75.5 → 76 and 149/2 = 74.5 → 74.
    QTest::newRow("pairGap 151") << int(fkPair) << "150" << "1" << "50" << "30" << "151"
                                 << QList<int>{124, 199, 273, 199, 76, 25, 273, 273, 43, 25};
    QTest::newRow("pairGap 149") << int(fkPair) << "150" << "1" << "50" << "30" << "149"
                                 << QList<int>{124, 199, 273, 199, 74, 25, 273, 273, 43, 25};
    QTest::newRow("pairGap 0") << int(fkPair) << "150" << "1" << "50" << "30" << "0"
                               << QList<int>{124, 199, 273, 199, 0, 25, 273, 273, 43, 25};
    QTest::newRow("pairGap -150") << int(fkPair) << "150" << "1" << "50" << "30" << "-150"
                                  << QList<int>{124, 199, 273, 199, -75, 25, 273, 273, 43, 25};
    QTest::newRow("Brentano finLength 50") << int(fkBrentano) << "150" << "1" << "50" << "30" << "150"
                                           << QList<int>{74, 199, 223, 199, 75, 25, 223, 374, 43, 25};
    // shiftX is half the finLength with ties to even (24.5 → 24, 25.5 → 26). The Brentano x values
    // move with it, from 74/223/374 to 73/222/373 and 75/224/375.
    QTest::newRow("Brentano finLength 49: shift 24.5 to 24")
        << int(fkBrentano) << "150" << "1" << "49" << "90" << "150"
        << QList<int>{73, 199, 222, 199, 75, 24, 222, 373, 0, 49};
    QTest::newRow("Brentano finLength 51: shift 25.5 to 26")
        << int(fkBrentano) << "150" << "1" << "51" << "90" << "150"
        << QList<int>{75, 199, 224, 199, 75, 26, 224, 375, 0, 51};
}

void TestTestFigure::geometry()
{
    QFETCH(int, kind);
    QFETCH(QString, lineLength);
    QFETCH(QString, lineWidth);
    QFETCH(QString, finLength);
    QFETCH(QString, finAngle);
    QFETCH(QString, pairGap);
    QFETCH(QList<int>, expected);
    StimulusBoxes texts;
    texts.lineLength = lineLength.toStdString();
    texts.lineWidth = lineWidth.toStdString();
    texts.finLength = finLength.toStdString();
    texts.finAngle = finAngle.toStdString();
    texts.pairGap = pairGap.toStdString();
    // Only the numbers are checked here. readTestParameters turns the boxes into values and
    // figureGeometry turns those into pixel positions, with no picture involved.
    const FigureGeometry g = figureGeometry(readTestParameters(texts, kind));
    const QList<int> actual{g.leftX, g.topY, g.rightX, g.bottomY, g.halfGap,
                            g.shiftX, g.midX, g.farX, g.finDX, g.finDY};
    QCOMPARE(actual, expected);
}

void TestTestFigure::singlePixelLineKeepsItsColourUnderTheOutline()
{
    // Every segment of the outline has zero length; the fins start on the one pixel.
    StimulusBoxes texts;
    texts.lineLength = "1";
    texts.fillGray = "200";
    texts.finGray = "100";
    texts.finWidth = "0";
    const Drawing noFins(texts, fkInward);
    // With zero-width fins the single pixel keeps the fill grey, since each outline segment has
    // zero length and paints nothing.
    QCOMPARE(noFins.test.pixel(199, 199), grayColor(200));
    // All 159,999 other pixels of the 400 × 400 picture stay white.
    QCOMPARE(countPixels(noFins.test, clWhite), 400 * 400 - 1);
    texts.finWidth = "1";
    const Drawing withFins(texts, fkInward);
    // Fins of width 1 start on that pixel and repaint it in the fin grey, and the empty outline
    // leaves it so.
    QCOMPARE(withFins.test.pixel(199, 199), grayColor(100));
}

void TestTestFigure::withoutOutlineOnlyFinsShow()
{
    for (const char* width : {"0", "-1"}) {
        StimulusBoxes texts;
        texts.frameWidth = width;
        const Drawing d(texts, fkInward);
        // This is two body calls plus four fins of two calls each. A frame width of 0 or less
        // skips all five outline calls.
        QCOMPARE(geometryCalls(d.log).size(), 2 + 8); // body and fins, no outline
        // Between the ends, the body drawn in the default fill leaves row 199 white once no
        // outline covers it.
        for (int x = 125; x <= 272; ++x)
            QCOMPARE(d.test.pixel(x, 199), clWhite);
        QCOMPARE(d.test.pixel(124, 199), clBlack); // fins start on the ends
        QCOMPARE(d.test.pixel(273, 199), clBlack);
    }
}

void TestTestFigure::withoutFinsOnlyTheLineShows_data()
{
    QTest::addColumn<QString>("finWidth");
    QTest::addColumn<QString>("finLength");
    QTest::newRow("finWidth 0") << "0" << "50";
    QTest::newRow("finWidth -3") << "-3" << "50";
    QTest::newRow("finLength 0") << "1" << "0";
}

void TestTestFigure::withoutFinsOnlyTheLineShows()
{
    QFETCH(QString, finWidth);
    QFETCH(QString, finLength);
    StimulusBoxes texts;
    texts.finWidth = finWidth.toStdString();
    texts.finLength = finLength.toStdString();
    Drawing d(texts, fkOutward);
    // The count is 2 body calls, 8 fin calls and 5 outline calls.
    QCOMPARE(geometryCalls(d.log).size(), 2 + 8 + 5); // the fin calls are still made
    // The 150 black pixels are the outline's row alone, so the fins leave no pixel.
    QCOMPARE(countPixels(d.test, clBlack), 150);
    // A negative width leaves the pen as it was (width 1 from the body).
    QCOMPARE(d.test.Canvas().Pen.Width(), 1);
}

void TestTestFigure::inwardFinsAtZeroDegreesLieUnderTheOutline()
{
    StimulusBoxes texts;
    texts.finAngle = "0";
    texts.finGray = "128";
    texts.lineWidth = "3";
    const Drawing d(texts, fkInward);
    // Fins run along rows 198 and 200, inside the line, and the outline repaints them.
    for (int x = 124; x <= 273; ++x) {
        QCOMPARE(d.test.pixel(x, 198), clBlack);
        QCOMPARE(d.test.pixel(x, 200), clBlack);
    }
    // The outline, drawn last in black, covers every pixel the grey fins touched, so no pixel of
    // grey 128 remains.
    QCOMPARE(countPixels(d.test, grayColor(128)), 0);
}

void TestTestFigure::brentanoBarWithoutOutline()
{
    StimulusBoxes texts;
    texts.lineWidth = "5";
    texts.frameWidth = "0";
    texts.fillGray = "0";
    texts.finGray = "128";
    const Drawing d(texts, fkBrentano);
    // The right bar ends one column before the right end vertex, where the fins start.
    QCOMPARE(d.test.pixel(373, 199), clBlack);
    QCOMPARE(d.test.pixel(374, 199), clWhite);
    // The fins start on the bar's top and bottom rows at the end vertex. So column 374 is grey on
    // those rows but white on the middle row.
    QCOMPARE(d.test.pixel(374, 197), grayColor(128));
    QCOMPARE(d.test.pixel(374, 201), grayColor(128));
    // At the left the bar starts on the end vertex itself, so column 74 is black and 73 is white.
    QCOMPARE(d.test.pixel(74, 199), clBlack);
    QCOMPARE(d.test.pixel(73, 199), clWhite);
}

void TestTestFigure::pairGapZeroDrawsInwardOverOutward()
{
    // Both figures share row 199: what shows is the outward figure and the inward one together.
    StimulusBoxes texts;
    texts.pairGap = "0";
    const Drawing pair(texts, fkPair);
    // With pairGap 0 both body segments lie on row 199, so the same segment is recorded twice.
    QCOMPARE(geometryCalls(pair.log).mid(0, 4), segment(124, 199, 274, 199) + segment(124, 199, 274, 199));
    const Drawing outward({}, fkOutward), inward({}, fkInward);
    for (int y = 0; y < TBitmap::Height; ++y)
        for (int x = 0; x < TBitmap::Width; ++x) {
            // A pixel of the pair must be black exactly when it is black in the outward or the
            // inward figure drawn alone. So the shared row adds nothing, and neither figure erases
            // the other.
            const bool expected = outward.test.pixel(x, y) == clBlack || inward.test.pixel(x, y) == clBlack;
            if ((pair.test.pixel(x, y) == clBlack) != expected)
                QFAIL(qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
        }
}

void TestTestFigure::kindOutsideRangeDrawsNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("no item selected") << -1;
    QTest::newRow("4") << 4;
    QTest::newRow("minimum") << int(-2147483647 - 1);
}

void TestTestFigure::kindOutsideRangeDrawsNothing()
{
    QFETCH(int, kind);
    const Drawing d({}, kind);
    QVERIFY(isBlank(d.test));
    // An unknown kind still clears to white and switches to 24 bits, but sets no pen or brush and
    // draws no shape.
    QCOMPARE(toStringList(d.log),
             (QStringList{"Brush.Color=16777215", "FillRect(0,0,400,400)", "PixelFormat=pf24bit"}));
}

void TestTestFigure::badBoxLeavesBothPicturesWhite_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("kind");
    // Each box of the test figure is tried with both a single figure and Brentano, and each row is
    // named by the box's name and the kind.
    for (int box = 0; box < int(testFigureBoxes().size()); ++box)
        for (int kind : {int(fkInward), int(fkBrentano)})
            QTest::addRow("%s, kind %d", testFigureBoxes()[box].name, kind) << box << kind;
}

void TestTestFigure::badBoxLeavesBothPicturesWhite()
{
    QFETCH(int, box);
    QFETCH(int, kind);
    StimulusBoxes texts;
    // The member pointer selects the box under test. "1.5" fails conversion, as the decimal-point
    // row of the conversion test shows, while every other box keeps its default.
    texts.*testFigureBoxes()[box].text = "1.5";

    // Both pictures hold a drawing beforehand.
    TBitmap test, comparison;
    // Starting from drawn pictures shows that the failure wipes them, not merely that fresh
    // pictures stay blank.
    drawTestFigure(test, comparison, {}, fkOutward);
    drawComparisonBar(comparison, {});
    QVERIFY(!isBlank(test) && !isBlank(comparison));

    CanvasLog log;
    test.Canvas().setRecorder(&log);
    // The recorder is attached only now, so the log holds just the failing call.
    QVERIFY_THROWS_EXCEPTION(EConvertError, drawTestFigure(test, comparison, texts, kind));
    QVERIFY(isBlank(test));
    QVERIFY(isBlank(comparison));
    // The log stops after clearing, with no pen setting and no 24-bit switch. So the test picture
    // is cleared before the failing box is read, nothing is drawn after the failure, and the
    // comparison picture is blanked too although its canvas is not recorded.
    QCOMPARE(toStringList(log), (QStringList{"Brush.Color=16777215", "FillRect(0,0,400,400)"}));
}

QTEST_GUILESS_MAIN(TestTestFigure)
#include "test_test_figure.moc"
