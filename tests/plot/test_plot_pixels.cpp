// The plot's marks where they belong, read back from the PNG file's pixels. Two drawings that
// differ in one value of the analysis differ only where that value's mark lies.
#include <QtTest>

#include <cmath>

#include "AnalysisFixtures.h"
#include "PlotPixels.h"
#include "plot/ConditionPlot.h"
#include "plot/PsychometricCurve.h"

namespace {

// The default PlotColours; the checks below look for its members' colours in the decoded PNG
// pixels.
const PlotColours colours;

// The comparison length where P("大") takes the proportion, found without the plot's code.
double lengthAtProportion(const ConditionResult& c, double proportion)
{
    // The curve is read as P = lapse + (1 − 2·lapse)·F(intercept + slope·length), so the
    // proportion is first unscaled to q. For example, lapse 0.05 and P 0.25 give q = 0.20 / 0.9 ≈
    // 0.222.
    const double lapse = c.lapse.value_or(0.0);
    const double q = (proportion - lapse) / (1 - 2 * lapse);
    // The logistic's inverse. For plainCondition (intercept 32.68, slope −0.2), P 0.25 gives z =
    // ln(1/3) ≈ −1.099 and a length of about 168.9, and P 0.75 gives about 157.9.
    double z = std::log(q / (1 - q));
    if (c.model == PsychometricModel::Normal) {
        double low = -10, high = 10; // the normal's inverse by halving
        // Each step keeps Φ(low) < q ≤ Φ(high). Two hundred halvings of a width of 20 shrink the
        // interval below a double's precision, so low ends at the normal quantile.
        for (int i = 0; i < 200; ++i) {
            const double middle = (low + high) / 2;
            (0.5 * std::erfc(-middle / std::sqrt(2.0)) < q ? low : high) = middle;
        }
        z = low;
    }
    // Solves z = intercept + slope·length. It needs both the intercept and the slope to be set.
    return (z - *c.intercept) / *c.slope;
}

// A condition with the PSE at 163.4 and nothing but what the test names.
ConditionResult plainCondition()
{
    // The fixture's kind 0, line length 150 and slope −0.2. Its interval would draw a band, so it
    // is removed.
    ConditionResult c = fittedCondition(0, "", 163.4);
    c.pseCi.reset();
    return c;
}

} // namespace

// Lets ConditionResult go into QTest data columns and QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(ConditionResult)

class TestPlotPixels : public QObject {
    Q_OBJECT
private slots:
    void pseLineAtThePse();
    void intervalBandAcrossTheInterval();
    void testLineDashedAtTheLineLength();
    void pointsAtTheirProportions();
    void pointAreaFollowsTheCount();
    void pointsAtTheEdgesDrawnWhole_data();
    void pointsAtTheEdgesDrawnWhole();
    void curveThroughTheFittedProportions_data();
    void curveThroughTheFittedProportions();
    void noCurveWhereTheSlopeIsUndetermined();
    void bracketShadedWhereTheSlopeIsUndetermined();
    void everyPanelItsOwnCondition();
};

// Two drawings that differ only in whether the PSE is set. Their difference inside the plotting
// area must be a narrow vertical strip at 163.4.
void TestPlotPixels::pseLineAtThePse()
{
    const ConditionResult with = plainCondition();
    ConditionResult without = with;
    without.pse.reset();
    const AnalysisResult result = resultOf({with});
    const QImage a = renderPng(result);
    const QImage b = renderPng(resultOf({without}));
    const PanelGeometry g = geometryInPng(result, 0);

    // Only pixels inside the plotting area are compared, so the frame and anything drawn outside
    // it are not counted.
    const QRect changed = differences(a, b, innerPixels(g));
    const double x = g.xOf(163.4);
    QVERIFY2(changed.left() >= x - 2.5 && changed.right() <= x + 2.5,
             qPrintable(QStringLiteral("changed %1…%2, PSE at %3").arg(changed.left()).arg(changed.right()).arg(x)));
    // From the top of the plotting area to its bottom.
    QVERIFY(changed.height() >= innerPixels(g).height() - 1);
    // At proportion 0.1 nothing else lies near 163.4. The curve reaches 0.1 only near 174.4, and
    // the nearest points sit at about 0.66 and 0.34.
    QVERIFY(hasColour(a, int(std::floor(x)), int(g.yOf(0.1)), colours.pseLine));
}

void TestPlotPixels::intervalBandAcrossTheInterval()
{
    // The band's edges are tested apart from the fixture's own interval of 158.4 to 169.4, which
    // plainCondition removes.
    ConditionResult with = plainCondition();
    with.pseCi = Interval{155.5, 171.0};
    const AnalysisResult result = resultOf({with});
    const QImage a = renderPng(result);
    const QImage b = renderPng(resultOf({plainCondition()}));
    const PanelGeometry g = geometryInPng(result, 0);

    const QRect changed = differences(a, b, innerPixels(g));
    QVERIFY(std::abs(changed.left() - g.xOf(155.5)) <= 1.5);
    // changed.right() is the index of the last changed pixel, and its right edge is one pixel
    // further on.
    QVERIFY(std::abs(changed.right() + 1 - g.xOf(171.0)) <= 1.5);
    QVERIFY(changed.height() >= innerPixels(g).height() - 1);
    const int y = int(g.yOf(0.1));
    // Three pixels inside each end carry the band colour, and three pixels outside do not.
    QVERIFY(hasColour(a, int(g.xOf(155.5)) + 3, y, colours.pseBand));
    QVERIFY(hasColour(a, int(g.xOf(171.0)) - 3, y, colours.pseBand));
    QVERIFY(!hasColour(a, int(g.xOf(155.5)) - 3, y, colours.pseBand));
    QVERIFY(!hasColour(a, int(g.xOf(171.0)) + 3, y, colours.pseBand));
}

void TestPlotPixels::testLineDashedAtTheLineLength()
{
    // Only the line length moves, from 150 to 130. The fit is untouched, so only the test line's
    // mark can change.
    const ConditionResult at150 = plainCondition();
    ConditionResult at130 = at150;
    at130.key.figure.lineLength = 130;
    const AnalysisResult result = resultOf({at150});
    const QImage a = renderPng(result);
    const QImage b = renderPng(resultOf({at130}));
    const PanelGeometry g = geometryInPng(result, 0);

    // The two drawings differ only on the two lines.
    const QRect inner = innerPixels(g);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                QVERIFY2(std::abs(x + 0.5 - g.xOf(150)) <= 2.5 || std::abs(x + 0.5 - g.xOf(130)) <= 2.5,
                         qPrintable(QStringLiteral("differs at %1, %2").arg(x).arg(y)));

    // Dashed: along the line its colour comes and goes.
    const int column = int(std::floor(g.xOf(150)));
    // Walks down one column of the line and counts coloured pixels and the switches between
    // coloured and not. A solid line would give one switch, and no line would give zero.
    int on = 0, changes = 0;
    bool previous = false;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        const bool here = hasColour(a, column, y, colours.testLine);
        on += here;
        changes += here != previous;
        previous = here;
    }
    // A dashed line covers between a third and nine tenths of the height, and at least ten
    // switches means at least five dashes.
    QVERIFY2(on > inner.height() / 3 && on < inner.height() * 9 / 10, qPrintable(QString::number(on)));
    QVERIFY2(changes >= 10, qPrintable(QString::number(changes)));
    // The drawing with its line at 130 has no test line in the column for 150.
    QVERIFY(!hasColour(b, column, int(g.yOf(0.5)) + 1, colours.testLine));
}

void TestPlotPixels::pointsAtTheirProportions()
{
    ConditionResult low = plainCondition();
    // Level index 3 is length 130. It gets 3 of 10 ("大" proportion 0.3) in one drawing and 8 of 10
    // in the other.
    low.levels[3] = {130, 10, 3};
    ConditionResult high = low;
    high.levels[3] = {130, 10, 8};
    const AnalysisResult result = resultOf({low});
    const QImage a = renderPng(result);
    const QImage b = renderPng(resultOf({high}));
    const PanelGeometry g = geometryInPng(result, 0);

    const int x = int(std::floor(g.xOf(130)));
    QVERIFY(hasColour(a, x, int(std::floor(g.yOf(0.3))), colours.point));
    QVERIFY(!hasColour(a, x, int(std::floor(g.yOf(0.8))), colours.point));
    QVERIFY(hasColour(b, x, int(std::floor(g.yOf(0.8))), colours.point));
    QVERIFY(!hasColour(b, x, int(std::floor(g.yOf(0.3))), colours.point));
    // The levels of proportion 1 and 0 on the top and bottom edges.
    QVERIFY(hasColour(a, int(std::floor(g.xOf(100))), int(std::floor(g.yOf(1))), colours.point));
    // The fixture's level at 100 has p ≈ 0.999997, which rounds to 10 of 10. The level at 200 has
    // p ≈ 0.0007, which rounds to 0.
    QVERIFY(hasColour(a, int(std::floor(g.xOf(200))), int(std::floor(g.yOf(0))), colours.point));
}

void TestPlotPixels::pointAreaFollowsTheCount()
{
    ConditionResult c = plainCondition();
    // Every other level has 10 judgments, so 40 is the largest count and sets the scale for the
    // others.
    c.levels[2] = {120, 40, 20}; // the largest count: the largest point
    c.levels[8] = {180, 10, 5};  // a quarter of it: a quarter of the area
    c.levels[9] = {190, 1, 0};   // one judgment: still to be seen
    const AnalysisResult result = resultOf({c});
    const QImage image = renderPng(result);
    const PanelGeometry g = geometryInPng(result, 0);

    const auto area = [&](double length, double proportion) {
        const QPointF centre(g.xOf(length), g.yOf(proportion));
        // A 25 × 25 square around the centre, with the tolerance raised to 60 so that blended edge
        // pixels count towards the area.
        return countColour(image, QRect(centre.toPoint() - QPoint(12, 12), QSize(25, 25)), colours.point, 60);
    };
    const double large = area(120, 0.5);
    const double quarter = area(180, 0.5);
    // Ten judgments against forty should give a quarter of the area, a ratio near 4, allowing for
    // pixel rounding.
    QVERIFY2(large / quarter > 3.2 && large / quarter < 4.8, qPrintable(QStringLiteral("%1 / %2").arg(large).arg(quarter)));
    // The largest point's counted area must be within 25 % of π·r², where r is the radius that
    // pointRadius gives it.
    QVERIFY(std::abs(large - M_PI * std::pow(pointRadius(40, 40, g.scale), 2)) < 0.25 * large);
    // One judgment: a dot of at least 2.5 px radius, plain beside the level of forty.
    QVERIFY2(area(190, 0) >= M_PI * 2.5 * 2.5, qPrintable(QString::number(area(190, 0))));
}

void TestPlotPixels::pointsAtTheEdgesDrawnWhole_data()
{
    QTest::addColumn<ConditionResult>("condition");
    QTest::addColumn<double>("proportion");
    // Every level is at most 200, so each gets "大". The bracket is then replaced by an open one
    // above 200.
    ConditionResult longer = separatedCondition(0, 200, 0);
    longer.pseBracket = Bracket{200, std::nullopt};
    longer.flags = {"all_longer"};
    // No level is at or below 0, so every level gets 0 "大".
    ConditionResult shorter = separatedCondition(0, 0, 100);
    shorter.pseBracket = Bracket{std::nullopt, 100};
    shorter.flags = {"all_shorter"};
    QTest::newRow("every answer 大, the notes above") << longer << 1.0;
    QTest::newRow("every answer 小") << shorter << 0.0;
}

// Each point whole, its top and bottom edges too: neither the notes nor the axes cover it.
void TestPlotPixels::pointsAtTheEdgesDrawnWhole()
{
    QFETCH(ConditionResult, condition);
    QFETCH(double, proportion);
    const AnalysisResult result = resultOf({condition});
    const QImage image = renderPng(result);
    const PanelGeometry g = geometryInPng(result, 0);
    const PanelContext context = panelContext(result);
    for (const LevelTally& level : condition.levels) {
        const QPointF centre(g.xOf(level.compLength), g.yOf(proportion));
        // The point's radius less 1.5 px. This keeps the sampled top and bottom pixels inside the
        // disc despite smoothing, and every level here has 10 judgments.
        const double reach = pointRadius(level.n, context.largestLevelCount, g.scale) - 1.5;
        for (const double dy : {-reach, 0.0, reach})
            QVERIFY2(hasColour(image, int(std::floor(centre.x())), int(std::floor(centre.y() + dy)), colours.point),
                     qPrintable(QStringLiteral("level %1, %2 px from the centre").arg(level.compLength).arg(dy)));
    }
}

void TestPlotPixels::curveThroughTheFittedProportions_data()
{
    QTest::addColumn<ConditionResult>("condition");
    QTest::newRow("logistic") << plainCondition();
    ConditionResult normal = plainCondition();
    normal.model = PsychometricModel::Normal;
    QTest::newRow("normal") << normal;
    ConditionResult lapse = plainCondition();
    lapse.lapse = 0.05;
    QTest::newRow("logistic with a lapse rate") << lapse;
    ConditionResult rising = plainCondition();
    rising.slope = 0.1;
    // −0.1 × 163.4, so the rising curve still crosses 0.5 at 163.4 and reaches 0.25 near 152.4.
    rising.intercept = -16.34;
    rising.flags = {"rising"};
    QTest::newRow("rising") << rising;
}

void TestPlotPixels::curveThroughTheFittedProportions()
{
    QFETCH(ConditionResult, condition);
    const AnalysisResult result = resultOf({condition});
    const QImage image = renderPng(result);
    const PanelGeometry g = geometryInPng(result, 0);
    for (const double proportion : {0.25, 0.75}) {
        const double length = lengthAtProportion(condition, proportion);
        const QPointF at(g.xOf(length), g.yOf(proportion));
        // Searches a 6 px radius around where the fitted curve must pass, and requires a curve
        // pixel within 2 px.
        const double distance = distanceToColour(image, at, colours.curve, 6);
        QVERIFY2(distance <= 2, qPrintable(QStringLiteral("P %1 at %2: %3 px away").arg(proportion).arg(length).arg(distance)));
    }
    // Not through the other quarter at the same length: up is "大".
    const double length = lengthAtProportion(condition, 0.25);
    // A curve drawn upside down would pass here. The check requires no curve pixel within 6 px.
    QVERIFY(distanceToColour(image, QPointF(g.xOf(length), g.yOf(0.75)), colours.curve, 6) > 6);
}

void TestPlotPixels::noCurveWhereTheSlopeIsUndetermined()
{
    const ConditionResult fitted = plainCondition();
    ConditionResult undetermined = fitted;
    undetermined.slope.reset();
    undetermined.flags = {"complete_separation"};
    const AnalysisResult result = resultOf({fitted});
    const PanelGeometry g = geometryInPng(result, 0);
    QVERIFY(countColour(renderPng(result), innerPixels(g), colours.curve) > 200);
    // The drawing of a condition without a slope must have no curve-coloured pixel at all inside
    // the plotting area.
    QCOMPARE(countColour(renderPng(resultOf({undetermined})), innerPixels(g), colours.curve), 0);
}

void TestPlotPixels::bracketShadedWhereTheSlopeIsUndetermined()
{
    // Kind 1 with a bracket from 140 to 150. Inside it, 141 and 149 are shaded, while 139 and 151
    // are not.
    const AnalysisResult result = resultOf({separatedCondition(1, 140, 150)});
    const QImage image = renderPng(result);
    const PanelGeometry g = geometryInPng(result, 0);
    const int y = int(g.yOf(0.3));
    QVERIFY(hasColour(image, int(g.xOf(141)), y, colours.bracket));
    QVERIFY(hasColour(image, int(g.xOf(149)), y, colours.bracket));
    QVERIFY(!hasColour(image, int(g.xOf(139)), y, colours.bracket));
    QVERIFY(!hasColour(image, int(g.xOf(151)), y, colours.bracket));
    // Without a slope, neither a curve nor a PSE line may be drawn.
    QCOMPARE(countColour(image, innerPixels(g), colours.curve), 0);
    QCOMPARE(countColour(image, innerPixels(g), colours.pseLine), 0);

    // An open end reaches the edge of the plotting area.
    ConditionResult open = separatedCondition(1, 200, 0);
    open.pseBracket = Bracket{200, std::nullopt};
    const AnalysisResult openResult = resultOf({open});
    const QImage openImage = renderPng(openResult);
    const PanelGeometry og = geometryInPng(openResult, 0);
    // With no upper end, the shading runs to the last inner pixel on the right but starts after
    // 199.
    QVERIFY(hasColour(openImage, innerPixels(og).right(), int(og.yOf(0.3)), colours.bracket));
    QVERIFY(!hasColour(openImage, int(og.xOf(199)), int(og.yOf(0.3)), colours.bracket));
}

void TestPlotPixels::everyPanelItsOwnCondition()
{
    // Four panels in a 2 × 2 grid, each with its PSE where its own scale puts it.
    std::vector<ConditionResult> conditions;
    for (int kind = 0; kind < 4; ++kind) {
        ConditionResult c = plainCondition();
        c.key.figure.kind = kind;
        // The PSEs are 125, 145, 165 and 185. The intercept is recomputed so that the fit still
        // crosses 0.5 at each one; kind 2, for example, gets 0.2 × 165 = 33.
        c.pse = 125.0 + 20 * kind;
        c.intercept = -*c.slope * *c.pse;
        conditions.push_back(c);
    }
    const AnalysisResult result = resultOf(conditions);
    const QImage image = renderPng(result);
    for (int i = 0; i < 4; ++i) {
        const PanelGeometry g = geometryInPng(result, i);
        // Three pixels above the row for proportion 0.05, near each panel's bottom, so the line is
        // sampled away from the axis.
        const int y = int(g.yOf(0.05)) - 3;
        // Stays −1 if the row has no PSE-line pixel, which then fails the check. Otherwise it
        // holds the rightmost such pixel.
        int found = -1;
        for (int x = innerPixels(g).left(); x <= innerPixels(g).right(); ++x)
            if (hasColour(image, x, y, colours.pseLine))
                found = x;
        // The pixel's centre must lie within 1.5 px of where that panel's own scale puts its PSE.
        QVERIFY2(std::abs(found + 0.5 - g.xOf(*conditions[std::size_t(i)].pse)) <= 1.5,
                 qPrintable(QStringLiteral("panel %1: found %2").arg(i).arg(found)));
    }
}

QTEST_MAIN(TestPlotPixels)
#include "test_plot_pixels.moc"
