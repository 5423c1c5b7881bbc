// The canvas's raster rules: width-1 lines, wide strokes, rectangles, fills, colours,
// clipping to the 400 × 400 picture, extreme coordinates and the call recorder.
#include <QtTest>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <set>
#include <utility>

#include "canvas/TBitmap.h"
#include "canvas/TCanvas.h"
#include "stimulus/Parameters.h"

namespace {

constexpr int W = TBitmap::Width;
constexpr int H = TBitmap::Height;

using Pixel = std::pair<int, int>; // (x, y)
using PixelSet = std::set<Pixel>;

bool inPicture(int x, int y)
{
    return x >= 0 && x < W && y >= 0 && y < H;
}

// The pixels that are no longer white.
PixelSet painted(const TBitmap& bitmap)
{
    PixelSet set;
    for (int x = 0; x < W; ++x) // in the set's order, so each insertion goes at the end
        for (int y = 0; y < H; ++y)
            if (bitmap.pixel(x, y) != clWhite)
                set.insert(set.end(), {x, y});
    return set;
}

QByteArray show(const PixelSet& set, std::size_t limit = 12)
{
    QByteArray text = QByteArray::number(qulonglong(set.size())) + " pixels:";
    std::size_t shown = 0;
    for (const auto& [x, y] : set) {
        if (shown++ == limit) {
            text += " …";
            break;
        }
        text += " (" + QByteArray::number(x) + "," + QByteArray::number(y) + ")";
    }
    return text;
}

// What differs between two pixel sets, for a failure message.
QByteArray difference(const PixelSet& got, const PixelSet& expected)
{
    PixelSet extra, missing;
    std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(), std::inserter(extra, extra.end()));
    std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(),
                        std::inserter(missing, missing.end()));
    return "painted but not expected: " + show(extra) + "; expected but not painted: " + show(missing);
}

// A fresh white picture with one black stroke from (x0, y0) to (x1, y1).
std::unique_ptr<TBitmap> stroke(int x0, int y0, int x1, int y1, int width)
{
    auto bitmap = std::make_unique<TBitmap>();
    TCanvas& canvas = bitmap->Canvas();
    canvas.Pen.setStyle(psSolid);
    canvas.Pen.setWidth(width);
    canvas.Pen.setColor(clBlack);
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
    return bitmap;
}

PixelSet strokePixels(int x0, int y0, int x1, int y1, int width)
{
    return painted(*stroke(x0, y0, x1, y1, width));
}

PixelSet rectangle(int left, int top, int right, int bottom) // both corners included
{
    PixelSet set;
    for (int x = std::max(left, 0); x <= std::min(right, W - 1); ++x)
        for (int y = std::max(top, 0); y <= std::min(bottom, H - 1); ++y)
            set.insert(set.end(), {x, y});
    return set;
}

template <typename Predicate>
PixelSet where(Predicate inside)
{
    PixelSet set;
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            if (inside(x, y))
                set.insert(set.end(), {x, y});
    return set;
}

} // namespace

Q_DECLARE_METATYPE(PixelSet)

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void thinLine_data();
    void thinLine();
    void thinLineRounding_data();
    void thinLineRounding();
    void penPositionMovesWhateverThePen_data();
    void penPositionMovesWhateverThePen();
    void translationInvariance_data();
    void translationInvariance();
    void farStrokes_data();
    void farStrokes();
    void roundEndNearTies_data();
    void roundEndNearTies();
    void wideAxisAligned_data();
    void wideAxisAligned();
    void wideDot_data();
    void wideDot();
    void penWidthRules();
    void rectangleWithoutPen_data();
    void rectangleWithoutPen();
    void rectangleWithPen();
    void fillRect_data();
    void fillRect();
    void colourRule_data();
    void colourRule();
    void recorder();
};

// ---- width-1 lines --------------------------------------------------------------

void TestCanvas::thinLine_data()
{
    QTest::addColumn<QLine>("line");
    const auto from200 = [](int dx, int dy) { return QLine(200, 200, 200 + dx, 200 + dy); };
    QTest::newRow("east") << from200(37, 0);
    QTest::newRow("west") << from200(-37, 0);
    QTest::newRow("south") << from200(0, 41);
    QTest::newRow("north") << from200(0, -41);
    QTest::newRow("diagonal south-east") << from200(25, 25);
    QTest::newRow("diagonal north-west") << from200(-25, -25);
    QTest::newRow("diagonal north-east") << from200(30, -30);
    QTest::newRow("shallow east-north-east") << from200(43, -25);
    QTest::newRow("shallow west-south-west") << from200(-43, 25);
    QTest::newRow("shallow west-north-west") << from200(-49, -13);
    QTest::newRow("steep south-south-east") << from200(7, 50);
    QTest::newRow("steep north-north-west") << from200(-7, -50);
    QTest::newRow("steep north-north-east") << from200(13, -49);
    QTest::newRow("steep south-south-west") << from200(-20, 190);
    QTest::newRow("one pixel") << from200(1, 0);
    QTest::newRow("knight's move") << from200(1, 2);
    QTest::newRow("zero length") << from200(0, 0);
    // From far away: only the pixels on the exact line show. In the first, one step in
    // the picture falls a hair short of a half, where 64-bit floating point rounds wrongly.
    QTest::newRow("far, a near-half in the picture") << QLine(-1213638076, -1145839916, 1533606302, 1447933601);
    QTest::newRow("far, steep, backwards") << QLine(-171, 2147483000, 388, -2147483000);
    QTest::newRow("far, int32 corner to corner") << QLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX - 1);
}

// A width-1 line paints, at each step along its major axis from the start up to (not
// including) the end, the pixel nearest to the exact line, an exact half going away from
// the start. Checked over the whole picture, in exact integers.
void TestCanvas::thinLine()
{
    QFETCH(QLine, line);
    const long long x0 = line.x1(), y0 = line.y1(), x1 = line.x2(), y1 = line.y2();
    const long long dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long n = std::llabs(xMajor ? dx : dy), m = std::llabs(xMajor ? dy : dx);
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1, minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const PixelSet set = strokePixels(line.x1(), line.y1(), line.x2(), line.y2(), 1);

    PixelSet expected;
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            const long long step = ((xMajor ? x - x0 : y - y0)) * majorSign;
            const long long across = ((xMajor ? y - y0 : x - x0)) * minorSign;
            // Pixel offset minus exact offset step·m/n, doubled and times n: in (−n, n].
            const __int128 off = 2 * __int128{across} * n - 2 * __int128{step} * m;
            if (step >= 0 && step < n && off > -n && off <= n)
                expected.insert(expected.end(), {x, y});
        }
    }
    QVERIFY2(set == expected, difference(set, expected).constData());
    if (inPicture(line.x1(), line.y1()))
        QVERIFY2(set.count({line.x1(), line.y1()}) == (n > 0), "the start pixel is painted");
    if (inPicture(line.x2(), line.y2())) {
        QVERIFY2(!set.count({line.x2(), line.y2()}), "the end pixel is left out");
        if (inPicture(line.x1(), line.y1()))
            QCOMPARE(qint64(set.size()), qint64(n));
    }
}

void TestCanvas::thinLineRounding_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<PixelSet>("expected");
    // Exact halves of the minor offset go away from the start.
    QTest::newRow("x-major, forwards") << QPoint(100, 100) << QPoint(104, 101)
                                       << PixelSet{{100, 100}, {101, 100}, {102, 101}, {103, 101}};
    QTest::newRow("x-major, backwards") << QPoint(104, 101) << QPoint(100, 100)
                                        << PixelSet{{104, 101}, {103, 101}, {102, 100}, {101, 100}};
    QTest::newRow("y-major, forwards") << QPoint(100, 100) << QPoint(101, 104)
                                       << PixelSet{{100, 100}, {100, 101}, {101, 102}, {101, 103}};
    QTest::newRow("y-major, upwards") << QPoint(100, 104) << QPoint(101, 100)
                                      << PixelSet{{100, 104}, {100, 103}, {101, 102}, {101, 101}};
}

void TestCanvas::thinLineRounding()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(PixelSet, expected);
    const PixelSet set = strokePixels(from.x(), from.y(), to.x(), to.y(), 1);
    QVERIFY2(set == expected, show(set).constData());
}

void TestCanvas::penPositionMovesWhateverThePen_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("paints");
    QTest::newRow("solid, width 1") << int(psSolid) << 1 << QPoint(250, 180) << true;
    QTest::newRow("solid, width 1, zero length") << int(psSolid) << 1 << QPoint(100, 100) << false;
    QTest::newRow("solid, width 0, zero length") << int(psSolid) << 0 << QPoint(100, 100) << false;
    QTest::newRow("solid, width 7") << int(psSolid) << 7 << QPoint(250, 180) << true;
    QTest::newRow("solid, width 7, zero length") << int(psSolid) << 7 << QPoint(100, 100) << true;
    QTest::newRow("clear, width 1") << int(psClear) << 1 << QPoint(250, 180) << false;
    QTest::newRow("clear, width 9") << int(psClear) << 9 << QPoint(250, 180) << false;
    QTest::newRow("solid, far outside") << int(psSolid) << 3 << QPoint(INT_MIN, INT_MAX) << true;
}

void TestCanvas::penPositionMovesWhateverThePen()
{
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(QPoint, to);
    QFETCH(bool, paints);
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.setStyle(TPenStyle(style));
    canvas.Pen.setWidth(width);
    canvas.MoveTo(100, 100);
    QCOMPARE(canvas.PenPos(), (TPoint{100, 100}));
    canvas.LineTo(to.x(), to.y());
    QCOMPARE(canvas.PenPos(), (TPoint{to.x(), to.y()}));
    QCOMPARE(!painted(bitmap).empty(), paints);
}

// ---- clipping ---------------------------------------------------------------------

void TestCanvas::translationInvariance_data()
{
    QTest::addColumn<QLine>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<bool>("wholeInside"); // the unshifted stroke lies wholly in the picture

    QTest::newRow("thin shallow, start off the left") << QLine(150, 100, 350, 173) << 1 << QPoint(-250, 0) << true;
    QTest::newRow("thin shallow, end off the right") << QLine(20, 300, 230, 211) << 1 << QPoint(300, -100) << true;
    QTest::newRow("thin steep, off the top") << QLine(200, 150, 161, 380) << 1 << QPoint(0, -300) << true;
    QTest::newRow("thin steep, off the bottom") << QLine(180, 10, 201, 390) << 1 << QPoint(-3, 200) << true;
    QTest::newRow("thin, shifted into the corner") << QLine(10, 10, 390, 297) << 1 << QPoint(-200, -150) << true;
    QTest::newRow("width 2, off the left") << QLine(100, 100, 300, 190) << 2 << QPoint(-220, 5) << true;
    QTest::newRow("width 5, off the bottom right") << QLine(100, 120, 250, 300) << 5 << QPoint(130, 95) << true;
    QTest::newRow("width 6, cap across the edge") << QLine(50, 50, 120, 200) << 6 << QPoint(-49, -47) << true;
    QTest::newRow("width 21, steep") << QLine(200, 30, 230, 370) << 21 << QPoint(180, 0) << true;
    QTest::newRow("width 4 dot on the corner") << QLine(200, 200, 200, 200) << 4 << QPoint(-200, -200) << true;
    // Strokes whose edge crosses the picture from a billion pixels away.
    QTest::newRow("width 2000000000, diagonal edge")
        << QLine(-292893019, -1707106581, 1707106981, 292893419) << 2000000000 << QPoint(-7, 3) << false;
    QTest::newRow("width 2147483647, horizontal edge")
        << QLine(INT_MIN, -1073741624, INT_MAX, -1073741624) << INT_MAX << QPoint(0, -60) << false;
}

// The pixels inside the picture are those of an unbounded canvas: a stroke shifted
// partly off the picture keeps the shifted pixels of the whole stroke.
void TestCanvas::translationInvariance()
{
    QFETCH(QLine, line);
    QFETCH(int, width);
    QFETCH(QPoint, shift);
    QFETCH(bool, wholeInside);
    const PixelSet whole = strokePixels(line.x1(), line.y1(), line.x2(), line.y2(), width);
    const PixelSet shifted = strokePixels(line.x1() + shift.x(), line.y1() + shift.y(), line.x2() + shift.x(),
                                          line.y2() + shift.y(), width);
    QVERIFY2(!whole.empty(), "the reference stroke shows");

    // Compared where both pictures see the stroke, or everywhere when the unshifted
    // stroke lies wholly in the picture (then nothing else of it exists).
    PixelSet got, expected;
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            const int sx = x - shift.x(), sy = y - shift.y();
            if (!inPicture(sx, sy) && !wholeInside)
                continue;
            if (shifted.count({x, y}))
                got.insert(got.end(), {x, y});
            if (inPicture(sx, sy) && whole.count({sx, sy}))
                expected.insert(expected.end(), {x, y});
        }
    }
    QVERIFY2(got == expected, difference(got, expected).constData());
}

void TestCanvas::farStrokes_data()
{
    QTest::addColumn<QLine>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<PixelSet>("expected");
    const PixelSet none;
    const PixelSet all = rectangle(0, 0, W - 1, H - 1);

    QTest::newRow("thin across row 199") << QLine(-2000000000, 199, 2000000000, 199) << 1 << rectangle(0, 199, 399, 199);
    QTest::newRow("thin across row 199, backwards")
        << QLine(2000000000, 199, -2000000000, 199) << 1 << rectangle(0, 199, 399, 199);
    QTest::newRow("thin down column 0") << QLine(0, INT_MIN, 0, INT_MAX) << 1 << rectangle(0, 0, 0, 399);
    QTest::newRow("width 3 across row 199") << QLine(-2000000000, 199, 2000000000, 199) << 3 << rectangle(0, 198, 399, 200);
    QTest::newRow("width 10 grazing row 0") << QLine(INT_MIN, -4, INT_MAX, -4) << 10 << rectangle(0, 0, 399, 0);
    QTest::newRow("width 10 just above") << QLine(INT_MIN, -5, INT_MAX, -5) << 10 << none;
    QTest::newRow("width 9 just above") << QLine(INT_MIN, -5, INT_MAX, -5) << 9 << none;
    QTest::newRow("thin just below") << QLine(-2000000000, 400, 2000000000, 400) << 1 << none;
    QTest::newRow("thin far away") << QLine(INT_MIN, INT_MIN, INT_MAX, INT_MIN) << 1 << none;
    QTest::newRow("thin extreme diagonal") << QLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX) << 1
                                           << where([](int x, int y) { return x == y; });
    // Slope exactly 1/2 through the origin: every odd column's half goes up, away from the start.
    QTest::newRow("thin slope 1/2 from far away") << QLine(-2000000000, -1000000000, 2000000000, 1000000000) << 1
                                                  << where([](int x, int y) { return y == (x + 1) / 2; });
    // x + y = −1 from corner to corner of the int32 range: misses the picture.
    QTest::newRow("thin extreme anti-diagonal") << QLine(INT_MIN, INT_MAX, INT_MAX, INT_MIN) << 1 << none;
    QTest::newRow("thin anti-diagonal x + y = 399") << QLine(-2147483248, INT_MAX, INT_MAX, -2147483248) << 1
                                                    << where([](int x, int y) { return x + y == 399; });
    // Huge widths: through the picture everything, with the edge inside it exactly.
    QTest::newRow("width 2147483647, extreme diagonal") << QLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX) << INT_MAX << all;
    QTest::newRow("width 2147483647, extreme anti-diagonal")
        << QLine(INT_MIN, INT_MAX, INT_MAX, INT_MIN) << INT_MAX << all;
    QTest::newRow("width 2000000000, extreme corners") << QLine(INT_MAX, INT_MAX, INT_MIN, INT_MIN) << 2000000000 << all;
    QTest::newRow("width 2147483647, dot at INT_MAX") << QLine(INT_MAX, INT_MAX, INT_MAX, INT_MAX) << INT_MAX << none;
    QTest::newRow("width 2147483647, dot at INT_MIN") << QLine(INT_MIN, INT_MIN, INT_MIN, INT_MIN) << INT_MAX << none;
    QTest::newRow("width 2147483647, dot far left") << QLine(INT_MIN, 200, INT_MIN, 200) << INT_MAX << none;
    QTest::newRow("width 2147483647, dot a radius away")
        << QLine(1000000000, 200, 1000000000, 200) << INT_MAX << all;
    // Radius 1073741823.5: column 399 lies within it, column 398 half a pixel beyond.
    QTest::newRow("width 2147483647, dot edge on column 399")
        << QLine(1073742222, 200, 1073742222, 200) << INT_MAX << rectangle(399, 0, 399, 399);
    // Rows up to 199 lie within the radius of a segment 1073741823 rows above.
    QTest::newRow("width 2147483647, horizontal edge after row 199")
        << QLine(INT_MIN, -1073741624, INT_MAX, -1073741624) << INT_MAX << rectangle(0, 0, 399, 199);
    // The line x − y = 1414213562 lies 1000000000 · √2 − 0.37… from x = y.
    QTest::newRow("width 2000000000, diagonal edge x >= y")
        << QLine(-292893019, -1707106581, 1707106981, 292893419) << 2000000000
        << where([](int x, int y) { return x >= y; });
    QTest::newRow("width 2000000000, diagonal edge, backwards")
        << QLine(1707106981, 292893419, -292893019, -1707106581) << 2000000000
        << where([](int x, int y) { return x >= y; });
    // Edges a ten-billionth of a pixel beside the pixel centres on x = y. Each segment
    // runs along x − y = −t, so a pixel lies in the stroke of odd width w when
    // |x − y + t| <= w / √2; and w² − 2t² = ±1 puts t a hair below or above w / √2.
    QTest::newRow("width 768398401, x = y a hair inside")
        << QLine(-1271669660, -728329940, 728330340, 1271670060) << 768398401
        << where([](int x, int y) { return x <= y; });
    QTest::newRow("width 1855077841, x = y a hair outside")
        << QLine(-1455868861, -144130740, 144131139, 1455869260) << 1855077841
        << where([](int x, int y) { return x < y; });
    // Slope 5/12 across the whole int32 width: the edge runs exactly along 12y − 5x =
    // 1400, and the products there pass 2^64.
    QTest::newRow("width 2147483647, slope 5/12, edge on 12y - 5x = 1400")
        << QLine(-2147483641, 268435575, 2147483639, 2058005275) << INT_MAX
        << where([](int x, int y) { return 12 * y - 5 * x >= 1400; });
    // Slope 1/m with N = m² + 1: solutions of X² − N·w² = ∓1 bring the edge within
    // 10^-15 pixel of the centre of (200, 200), closer than 80-bit floating point sees.
    QTest::newRow("width 2147395601, slope 1/23170, edge a hair past (200,200)")
        << QLine(-1992631385, 1073612001, 1992608615, 1073784001) << 2147395601
        << where([](int x, int y) { return y > 200 || (y == 200 && x <= 200); });
    QTest::newRow("width 2136722448, slope 1/644, edge a hair short of (200,200)")
        << QLine(-1931999478, 1065362713, 1932000522, 1071362713) << 2136722448
        << where([](int x, int y) { return y > 200 || (y == 200 && x < 200); });
}

// Strokes reaching far beyond the picture, up to the int32 limits and the widest pens:
// they finish, and show exactly the part inside.
void TestCanvas::farStrokes()
{
    QFETCH(QLine, line);
    QFETCH(int, width);
    QFETCH(PixelSet, expected);
    const PixelSet set = strokePixels(line.x1(), line.y1(), line.x2(), line.y2(), width);
    QVERIFY2(set == expected, difference(set, expected).constData());
}

void TestCanvas::roundEndNearTies_data()
{
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("inside");
    // With x = 32767, a dot of width 2x² + 1 whose centre lies (x², x) from a pixel has
    // that pixel's centre at (w² − 1) / 4 squared distance: a hair inside. Width
    // 2x² − 1 at (x² − 1, x) gives (w² + 3) / 4: a hair outside.
    const QPoint hairInside(200 - 1073676289, 200 - 32767), hairOutside(200 - 1073676288, 200 - 32767);
    QTest::newRow("a hair inside") << hairInside << 2147352579 << QPoint(200, 200) << true;
    QTest::newRow("a hair inside, next pixel out") << hairInside << 2147352579 << QPoint(201, 200) << false;
    QTest::newRow("a hair outside") << hairOutside << 2147352577 << QPoint(200, 200) << false;
    QTest::newRow("a hair outside, pixel before in") << hairOutside << 2147352577 << QPoint(199, 200) << true;
}

// Round ends are decided exactly, even a billion pixels from the end point.
void TestCanvas::roundEndNearTies()
{
    QFETCH(QPoint, centre);
    QFETCH(int, width);
    QFETCH(QPoint, pixel);
    QFETCH(bool, inside);
    const auto bitmap = stroke(centre.x(), centre.y(), centre.x(), centre.y(), width);
    QCOMPARE(bitmap->pixel(pixel.x(), pixel.y()) != clWhite, inside);
}

// ---- wide pens --------------------------------------------------------------------

void TestCanvas::wideAxisAligned_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("firstAcross"); // first row (column) covered across the stroke
    QTest::addColumn<int>("firstAlong");  // first column (row) of the centre row (column)
    QTest::addColumn<int>("lastAlong");
    // A stroke from 100 to 300 on 200. Odd widths centre on 200, even ones on 199.5.
    for (bool vertical : {false, true}) {
        const char* dir = vertical ? "vertical" : "horizontal";
        QTest::addRow("%s, width 2", dir) << 2 << vertical << 199 << 99 << 300;
        QTest::addRow("%s, width 3", dir) << 3 << vertical << 199 << 99 << 301;
        QTest::addRow("%s, width 4", dir) << 4 << vertical << 198 << 98 << 301;
        QTest::addRow("%s, width 5", dir) << 5 << vertical << 198 << 98 << 302;
        QTest::addRow("%s, width 10", dir) << 10 << vertical << 195 << 95 << 304;
    }
}

// An axis-aligned stroke covers exactly `width` rows, its round caps reach width / 2
// beyond the end points, and for widths from 4 up the corners of the caps stay out.
void TestCanvas::wideAxisAligned()
{
    QFETCH(int, width);
    QFETCH(bool, vertical);
    QFETCH(int, firstAcross);
    QFETCH(int, firstAlong);
    QFETCH(int, lastAlong);
    const auto at = [vertical](int along, int across) { return vertical ? Pixel{across, along} : Pixel{along, across}; };
    const PixelSet set = vertical ? strokePixels(200, 100, 200, 300, width) : strokePixels(100, 200, 300, 200, width);
    const PixelSet backwards = vertical ? strokePixels(200, 300, 200, 100, width) : strokePixels(300, 200, 100, 200, width);
    QVERIFY2(set == backwards, "the same stroke drawn either way");

    const int lastAcross = firstAcross + width - 1;
    for (int across = firstAcross - 2; across <= lastAcross + 2; ++across)
        QVERIFY2(set.count(at(200, across)) == (across >= firstAcross && across <= lastAcross),
                 qPrintable(QStringLiteral("across the middle, at %1").arg(across)));
    const int centre = firstAcross + (width - 1) / 2;
    for (int along = firstAlong - 2; along <= lastAlong + 2; ++along)
        QVERIFY2(set.count(at(along, centre)) == (along >= firstAlong && along <= lastAlong),
                 qPrintable(QStringLiteral("along the centre, at %1").arg(along)));

    // Nothing outside the stroke's box; inside it, the whole body between the end points.
    for (const auto& [x, y] : set) {
        const int along = vertical ? y : x, across = vertical ? x : y;
        QVERIFY2(along >= firstAlong && along <= lastAlong && across >= firstAcross && across <= lastAcross,
                 qPrintable(QStringLiteral("(%1,%2) lies outside the stroke's box").arg(x).arg(y)));
    }
    for (int along = 100; along <= 300; ++along)
        for (int across = firstAcross; across <= lastAcross; ++across)
            QVERIFY2(set.count(at(along, across)), "the body between the end points is full");
    const bool round = width >= 4;
    for (int along : {firstAlong, lastAlong})
        for (int across : {firstAcross, lastAcross})
            QVERIFY2(set.count(at(along, across)) == !round, "cap corner");
}

void TestCanvas::wideDot_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::newRow("width 2: a 2 × 2 square") << 2 << 4;
    QTest::newRow("width 3: a 3 × 3 square") << 3 << 9;
    QTest::newRow("width 4: 4 × 4 without corners") << 4 << 12;
    QTest::newRow("width 5: 5 × 5 without corners") << 5 << 21;
    QTest::newRow("width 9") << 9 << 69;
    QTest::newRow("width 30") << 30 << 716;
    QTest::newRow("width 31") << 31 << 749;
}

// A zero-length wide stroke is a round dot, symmetric about the point (odd widths) or
// about the point moved half a pixel up and left (even widths).
void TestCanvas::wideDot()
{
    QFETCH(int, width);
    QFETCH(int, count);
    const PixelSet set = strokePixels(200, 200, 200, 200, width);
    QCOMPARE(int(set.size()), count);
    const int even = width % 2 == 0 ? 1 : 0;
    for (const auto& [x, y] : set) {
        const int u = x - 200, v = y - 200; // offsets from the point
        const int mirroredX = 200 - u - even, mirroredY = 200 - v - even;
        QVERIFY2(set.count({mirroredX, y}) && set.count({x, mirroredY}) && set.count({200 + v, 200 + u}),
                 qPrintable(QStringLiteral("(%1,%2) has its mirror images").arg(x).arg(y)));
        QVERIFY2(std::abs(2 * u + even) <= width && std::abs(2 * v + even) <= width, "inside the square");
    }
    int centreRow = 0;
    for (const auto& p : set)
        centreRow += p.second == 200;
    QCOMPARE(centreRow, width);
}

void TestCanvas::penWidthRules()
{
    // A negative width leaves the width as it was.
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.setWidth(5);
    canvas.Pen.setWidth(-3);
    QCOMPARE(canvas.Pen.Width(), 5);
    canvas.MoveTo(100, 200);
    canvas.LineTo(300, 200);
    QCOMPARE(painted(bitmap), strokePixels(100, 200, 300, 200, 5));

    // A solid pen of width 0 draws as width 1.
    QCOMPARE(strokePixels(120, 30, 310, 250, 0), strokePixels(120, 30, 310, 250, 1));
}

// ---- rectangles and fills -------------------------------------------------------

void TestCanvas::rectangleWithoutPen_data()
{
    QTest::addColumn<QRect>("corners"); // x1, y1, x2, y2 as given to Rectangle
    QTest::addColumn<PixelSet>("expected");
    const auto corners = [](int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); };
    QTest::newRow("in order") << corners(10, 20, 15, 26) << rectangle(10, 20, 13, 24);
    QTest::newRow("reversed") << corners(15, 26, 10, 20) << rectangle(10, 20, 13, 24);
    QTest::newRow("reversed x only") << corners(15, 20, 10, 26) << rectangle(10, 20, 13, 24);
    QTest::newRow("bar of the default figure, width 5") << corners(124, 197, 275, 203) << rectangle(124, 197, 273, 201);
    QTest::newRow("one column wide: empty") << corners(10, 20, 11, 26) << PixelSet{};
    QTest::newRow("one row high: empty") << corners(10, 20, 15, 21) << PixelSet{};
    QTest::newRow("two by two: one pixel") << corners(10, 20, 12, 22) << rectangle(10, 20, 10, 20);
    QTest::newRow("zero width") << corners(10, 20, 10, 26) << PixelSet{};
    QTest::newRow("partly off") << corners(-5, 390, 3, 2000000000) << rectangle(0, 390, 1, 399);
    QTest::newRow("whole int32 range") << corners(INT_MIN, INT_MIN, INT_MAX, INT_MAX) << rectangle(0, 0, 399, 399);
    QTest::newRow("whole int32 range, reversed") << corners(INT_MAX, INT_MAX, INT_MIN, INT_MIN) << rectangle(0, 0, 399, 399);
    QTest::newRow("wholly off") << corners(400, 0, 2000000000, 400) << PixelSet{};
    QTest::newRow("picture plus one") << corners(0, 0, 401, 401) << rectangle(0, 0, 399, 399);
}

void TestCanvas::rectangleWithoutPen()
{
    QFETCH(QRect, corners);
    QFETCH(PixelSet, expected);
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.setStyle(psClear);
    canvas.Brush.setColor(clBlack);
    canvas.Rectangle(corners.left(), corners.top(), corners.right(), corners.bottom());
    const PixelSet set = painted(bitmap);
    QVERIFY2(set == expected, difference(set, expected).constData());
}

void TestCanvas::rectangleWithPen()
{
    // A solid pen frames the bounds (right and bottom exclusive); the brush fills the rest.
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.setColor(clBlack);
    canvas.Brush.setColor(grayColor(128));
    canvas.MoveTo(3, 4);
    canvas.Rectangle(10, 20, 15, 26);
    QCOMPARE(painted(bitmap), rectangle(10, 20, 14, 25));
    for (int y = 20; y <= 25; ++y)
        for (int x = 10; x <= 14; ++x) {
            const bool border = x == 10 || x == 14 || y == 20 || y == 25;
            QCOMPARE(bitmap.pixel(x, y), border ? clBlack : grayColor(128));
        }
    QCOMPARE(canvas.PenPos(), (TPoint{3, 4}));
}

void TestCanvas::fillRect_data()
{
    QTest::addColumn<QRect>("bounds"); // Left, Top, Right, Bottom
    QTest::addColumn<PixelSet>("expected");
    const auto bounds = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
    QTest::newRow("the whole picture") << bounds(0, 0, 400, 400) << rectangle(0, 0, 399, 399);
    QTest::newRow("right and bottom exclusive") << bounds(10, 20, 15, 26) << rectangle(10, 20, 14, 25);
    QTest::newRow("empty") << bounds(10, 20, 10, 26) << PixelSet{};
    QTest::newRow("reversed: empty") << bounds(15, 26, 10, 20) << PixelSet{};
    QTest::newRow("whole int32 range") << bounds(INT_MIN, INT_MIN, INT_MAX, INT_MAX) << rectangle(0, 0, 399, 399);
    QTest::newRow("whole rows, odd count") << bounds(-3, 5, 500, 400) << rectangle(0, 5, 399, 399);
    QTest::newRow("one whole row") << bounds(0, 7, 400, 8) << rectangle(0, 7, 399, 7);
}

void TestCanvas::fillRect()
{
    QFETCH(QRect, bounds);
    QFETCH(PixelSet, expected);
    // A grey and a colour whose three bytes differ take different paths.
    for (TColor color : {clBlack, TColor{0x123456}}) {
        TBitmap bitmap;
        bitmap.Canvas().Brush.setColor(color);
        bitmap.Canvas().FillRect(TRect{bounds.left(), bounds.top(), bounds.right(), bounds.bottom()});
        QCOMPARE(painted(bitmap), expected);
        for (const Pixel& p : expected)
            if (bitmap.pixel(p.first, p.second) != color)
                QFAIL(qPrintable(QStringLiteral("(%1,%2)").arg(p.first).arg(p.second)));
    }
}

// ---- colours ----------------------------------------------------------------------

void TestCanvas::colourRule_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("blue");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("red");
    for (int level : {0, 1, 127, 128, 254, 255})
        QTest::addRow("grey %d", level) << level * 65793 << level << level << level;
    // Only the low 24 bits count: grey 256 wraps into 0x01010100, and −1 into −65793.
    QTest::newRow("grey 256") << 256 * 65793 << 1 << 1 << 0;
    QTest::newRow("grey -1") << -65793 << 0xFE << 0xFE << 0xFF;
    QTest::newRow("pure red") << 0x0000FF << 0 << 0 << 0xFF;
    QTest::newRow("pure blue, top byte set") << int(0x7FFF0000) << 0xFF << 0 << 0;
}

// Pen and brush put their colour into the blue, green and red bytes outright.
void TestCanvas::colourRule()
{
    QFETCH(int, color);
    QFETCH(int, blue);
    QFETCH(int, green);
    QFETCH(int, red);
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen.setColor(color);
    canvas.MoveTo(10, 10);
    canvas.LineTo(20, 10);
    canvas.Pen.setWidth(3);
    canvas.MoveTo(10, 50);
    canvas.LineTo(20, 50);
    canvas.Brush.setColor(color);
    canvas.FillRect(TRect{10, 100, 20, 110});
    for (const Pixel& p : {Pixel{15, 10}, Pixel{15, 51}, Pixel{15, 105}}) {
        const std::uint8_t* bytes = bitmap.scanline(p.second) + p.first * TBitmap::BytesPerPixel;
        QCOMPARE(int(bytes[0]), blue);
        QCOMPARE(int(bytes[1]), green);
        QCOMPARE(int(bytes[2]), red);
    }
}

// ---- recorder ---------------------------------------------------------------------

void TestCanvas::recorder()
{
    TBitmap bitmap;
    TCanvas& canvas = bitmap.Canvas();
    canvas.MoveTo(1, 1); // before recording: not seen
    CanvasLog log;
    canvas.setRecorder(&log);
    canvas.Pen.setStyle(psClear);
    canvas.Brush.setColor(16777215);
    canvas.Rectangle(124, 197, 275, 203);
    canvas.Pen.setStyle(psSolid);
    canvas.Pen.setColor(0);
    canvas.Pen.setWidth(-2);
    canvas.Pen.setWidth(3);
    canvas.MoveTo(124, 199);
    canvas.LineTo(-5, 2147483647);
    canvas.FillRect(TRect{0, 0, 400, 400});
    bitmap.setPixelFormat(pf24bit);
    canvas.setRecorder(nullptr);
    canvas.LineTo(0, 0); // after recording: not seen

    const CanvasLog expected{"Pen.Style=psClear", "Brush.Color=16777215", "Rectangle(124,197,275,203)",
                             "Pen.Style=psSolid", "Pen.Color=0",          "Pen.Width=-2",
                             "Pen.Width=3",       "MoveTo(124,199)",      "LineTo(-5,2147483647)",
                             "FillRect(0,0,400,400)", "PixelFormat=pf24bit"};
    QCOMPARE(log, expected);
}

QTEST_GUILESS_MAIN(TestCanvas)
#include "test_canvas.moc"
