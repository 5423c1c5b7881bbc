/*
 * Draws the analysis onto any Painter, one panel per condition plus a legend strip.
 * paintConditions lays out the grid with plotLayout, computes one PanelContext for all panels so
 * that their point sizes compare, and calls paintCondition only for panels inside the exposed
 * area. Each panel is clipped to itself and painted back to front: background and frame, title,
 * interval bands, scales, test line, curve, PSE line, notes and, last, the points. Positions come
 * from PanelGeometry's xOf and yOf, and every size is multiplied by the panel's scale.
 */
#include "plot/ConditionPlot.h"

#include <algorithm>
#include <cmath>

#include "plot/PsychometricCurve.h"

namespace {

// Ticks every 1, 2 or 5 times a power of ten, about six across.
double tickStep(double span)
{
    // Example: a span of 120 gives a rough step of 20 and a power of 10, so the step is 20; a span
    // of 14 gives a rough step of 2.33 and a power of 1, so 1 and 2 fall short and 5 is chosen.
    const double rough = span / 6;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double multiple : {1.0, 2.0, 5.0})
        if (multiple * power >= rough)
            return multiple * power;
    // Reached when the rough step lies between 5 and 10 times the power, such as 7, which becomes
    // 10.
    return 10 * power;
}

// The proportion at a quarter as the scale writes it: "0", "0.25", "0.5", "0.75", "1".
std::string quarterText(int quarter)
{
    static const char* const texts[] = {"0", "0.25", "0.5", "0.75", "1"};
    // The quarter must lie from 0 to 4, as paintScales passes it.
    return texts[quarter];
}

// The height of a line of text in the font.
double lineHeight(Painter& painter, const PlotFont& font)
{
    // The empty text is measured only for its ascent and descent, so the height is the same
    // whatever the line says.
    const TextMetrics m = painter.measure("", font);
    return m.ascent + m.descent;
}

// One line of text in the rectangle, cut short with "…" where it does not fit.
void drawLine(Painter& painter, const PlotRect& rect, TextAlign align, const std::string& text, const PlotFont& font,
              PlotColour colour)
{
    painter.drawText(rect, align, elidedText(painter, text, font, rect.width()), font, colour);
}

bool insideAcross(const PanelGeometry& g, double x)
{
    return x >= g.plotArea.left() && x <= g.plotArea.right();
}

// The part of the plotting area between two comparison lengths; an open end reaches its edge.
PlotRect spanBetween(const PanelGeometry& g, std::optional<double> low, std::optional<double> high)
{
    // Both ends are clamped into the plotting area, so a band whose interval reaches past the
    // drawn range still stops at the frame.
    const double left = low ? std::clamp(g.xOf(*low), g.plotArea.left(), g.plotArea.right()) : g.plotArea.left();
    const double right = high ? std::clamp(g.xOf(*high), g.plotArea.left(), g.plotArea.right()) : g.plotArea.right();
    return PlotRect::between({left, g.plotArea.top()}, {right, g.plotArea.bottom()});
}

// The first character of a UTF-8 text.
std::string firstCharacter(const std::string& text)
{
    std::size_t end = 1;
    // Steps past the continuation bytes (10xxxxxx) that follow the lead byte; an empty text gives
    // an empty result.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return text.substr(0, end);
}

void paintTitle(Painter& painter, const PanelGeometry& g, const ConditionResult& c, const PanelContext& context,
                const PlotStyle& style)
{
    const double s = g.scale;
    const PlotFont bold = style.font(15 * s, true);
    const PlotRect first{g.title.left(), g.title.top(), g.title.width(), 20 * s};
    // A long observer name is cut short first, so that the stimulus values stay in sight.
    const std::string values = "　" + stimulusText(c.key, context.values);
    const double room = first.width() - painter.measure(values, bold).width;
    const std::string title = conditionTitle(c.key);
    // Where the values alone fill the line, the title is passed on whole, and drawLine then
    // shortens the whole line at its end.
    const std::string shortened = room > 0 ? elidedText(painter, title, bold, room) : title;
    // elidedText gives nothing where not even "…" fits; the title's first character with "…" then
    // still tells the conditions apart.
    drawLine(painter, first, TextAlign::Left, (shortened.empty() ? firstCharacter(title) + "…" : shortened) + values,
             bold, style.colours.text);

    std::string results = pseSummary(c);
    if (c.pseCi)
        results += "　95 % 区間 " + formatFixed(c.pseCi->low, 1) + "〜" + formatFixed(c.pseCi->high, 1);
    results += "　判断 " + std::to_string(c.judgments);
    // The second line starts 2 scaled pixels below the first, and its smaller font holds the PSE
    // summary, the interval when there is one, and the count of judgments.
    const PlotRect second{g.title.left(), first.bottom() + 2 * s, g.title.width(), 18 * s};
    drawLine(painter, second, TextAlign::Left, results, style.font(13 * s), style.colours.text);
}

void paintScales(Painter& painter, const PanelGeometry& g, const PlotStyle& style)
{
    const double s = g.scale;
    const PlotRect& area = g.plotArea;
    const PlotFont small = style.font(11 * s);
    const double smallHeight = lineHeight(painter, small);

    // Proportions at quarters, with a stronger line at one half: where the PSE lies.
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const double y = g.yOf(quarter / 4.0);
        painter.drawLine({area.left(), y}, {area.right(), y}, {style.colours.grid, (quarter == 2 ? 2 : 1) * s});
        // Each proportion label is right-aligned in a 34-pixel box that ends 6 pixels left of the
        // axis, centred on its grid line.
        painter.drawText({area.left() - 40 * s, y - 8 * s, 34 * s, 16 * s}, TextAlign::Right, quarterText(quarter),
                         small, style.colours.axis);
    }

    const double step = tickStep(g.lengthHigh - g.lengthLow);
    // Decimals enough to show the step: 0.5 and 0.2 give one, 0.05 gives two, and any whole step
    // gives none.
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step)));
    // Starts at the first multiple of the step at or above the low end; for example a low end of
    // 93.4 with a step of 5 starts the ticks at 95.
    for (double length = std::ceil(g.lengthLow / step) * step; length <= g.lengthHigh; length += step) {
        const double x = g.xOf(length);
        painter.drawLine({x, area.top()}, {x, area.bottom()}, {style.colours.grid, 1 * s});
        painter.drawLine({x, area.bottom()}, {x, area.bottom() + 4 * s}, {style.colours.axis, 1 * s});
        painter.drawText({x - 30 * s, area.bottom() + 5 * s, 60 * s, smallHeight}, TextAlign::Centre,
                         formatFixed(length, decimals), small, style.colours.axis);
    }

    const PlotPen axis{style.colours.axis, 1 * s};
    painter.drawLine({area.left(), area.bottom()}, {area.right(), area.bottom()}, axis);
    painter.drawLine({area.left(), area.bottom()}, {area.left(), area.top()}, axis);

    const PlotFont caption = style.font(12 * s);
    // The length caption sits below the tick labels, and the upward proportion caption sits in the
    // left margin, centred on the plotting area's height.
    painter.drawText({area.left(), area.bottom() + 6 * s + smallHeight, area.width(), 18 * s}, TextAlign::Centre,
                     "比較刺激の長さ（px）", caption, style.colours.axis);
    painter.drawTextUpwards({g.panel.left() + 14 * s, area.center().y}, "「大」の割合", caption, style.colours.axis);
}

void paintVerticalLine(Painter& painter, const PanelGeometry& g, double length, const PlotPen& pen)
{
    const double x = g.xOf(length);
    // A PSE far from the tested levels lies outside the drawn range (panelGeometry leaves it out),
    // and nothing is drawn for it here.
    if (!std::isfinite(x) || !insideAcross(g, x))
        return;
    painter.drawLine({x, g.plotArea.top()}, {x, g.plotArea.bottom()}, pen);
}

void paintCurve(Painter& painter, const PanelGeometry& g, const ConditionResult& c, const PlotStyle& style)
{
    // One sample for every 2 pixels of width, but never fewer than 16; a width of 400 gives 200
    // segments.
    const int steps = std::max(16, int(g.plotArea.width() / 2));
    std::vector<PlotPoint> points;
    points.reserve(std::size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double length = g.lengthLow + (g.lengthHigh - g.lengthLow) * i / steps;
        // Called only when hasFittedCurve holds, so fittedProportion is read without a check.
        points.push_back({g.xOf(length), g.yOf(*fittedProportion(c, length))});
    }
    // A solid line with round caps and joins, 2.5 scaled pixels wide.
    painter.drawPolyline(points, {style.colours.curve, 2.5 * g.scale, false, true});
}

void paintPoints(Painter& painter, const PanelGeometry& g, const ConditionResult& c, const PanelContext& context,
                 const PlotStyle& style)
{
    // A thin ring in the background colour parts overlapping points; it lies outside the
    // point's own area, which stays proportional to the count.
    const double ring = 1 * g.scale;
    for (const LevelTally& level : c.levels) {
        // A level without judgments has no proportion and is skipped, which also avoids dividing
        // by zero.
        if (level.n <= 0)
            continue;
        const PlotPoint centre{g.xOf(level.compLength), g.yOf(double(level.longer) / level.n)};
        // The ring is stroked on the circle's edge, half inside and half outside, so the added
        // half width keeps the colour inside at the size pointRadius gives.
        const double radius = pointRadius(level.n, context.largestLevelCount, g.scale) + ring / 2;
        painter.drawCircle(centre, radius, style.colours.point, PlotPen{style.colours.background, ring});
    }
}

// Lines of text in a box on the background, at the top of the plotting area: on the right
// beside a fitted curve (which falls from the top left), in the middle where there is none.
void paintNotes(Painter& painter, const PanelGeometry& g, const std::vector<std::string>& lines, bool centred,
                const PlotStyle& style)
{
    if (lines.empty())
        return;
    const double s = g.scale;
    const PlotFont font = style.font(12 * s);
    const double height = lineHeight(painter, font);
    double width = 0;
    for (const std::string& line : lines)
        width = std::max(width, painter.measure(line, font).width);
    // Padding of 6 pixels on each side, but never wider than the plotting area less 8 pixels;
    // longer lines are then shortened by drawLine.
    width = std::min(width + 12 * s, g.plotArea.width() - 8 * s);
    const double boxHeight = double(lines.size()) * height + 8 * s;
    const double left = centred ? g.plotArea.center().x - width / 2 : g.plotArea.right() - width - 4 * s;
    // Below the largest point at proportion 1 (where every point of "all 大" lies).
    const PlotRect box{left, g.plotArea.top() + pointRadius(1, 1, s) + 3 * s, width, boxHeight};
    // The box is filled with the background so that grid lines and the curve do not run through
    // the text; the points are drawn after it and stay on top.
    painter.fillRect(box, style.colours.background);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PlotRect row{box.left() + 6 * s, box.top() + 4 * s + double(i) * height, box.width() - 12 * s, height};
        drawLine(painter, row, TextAlign::Left, lines[i], font, style.colours.note);
    }
}

void paintLegend(Painter& painter, const PlotRect& area, const PlotStyle& style)
{
    const double h = area.height();
    // Everything in the legend is sized from the strip's height rather than from a panel's scale,
    // and its pens have fixed widths.
    const PlotFont font = style.font(h * 0.5);
    const double y = area.center().y;
    double x = area.left() + h * 0.5;

    // Each label advances x past its text by one further strip height, which spaces the next
    // symbol.
    const auto label = [&](const std::string& text) {
        const double width = painter.measure(text, font).width;
        painter.drawText({x, area.top(), width + 2, h}, TextAlign::Left, text, font, style.colours.text);
        x += width + h;
    };
    const auto symbolWidth = h * 1.2;

    painter.drawCircle({x + symbolWidth / 2, y}, h * 0.22, style.colours.point, std::nullopt);
    x += symbolWidth + h * 0.2;
    label("水準ごとの「大」の割合（面積は判断の数）");

    painter.drawLine({x, y}, {x + symbolWidth, y}, {style.colours.curve, 2.5});
    x += symbolWidth + h * 0.2;
    label("当てはめた関数");

    // A sample of the PSE band with its line through the middle, as the panels draw them.
    painter.fillRect({x, area.top() + h * 0.15, symbolWidth, h * 0.7}, style.colours.pseBand);
    painter.drawLine({x + symbolWidth / 2, area.top() + h * 0.15}, {x + symbolWidth / 2, area.bottom() - h * 0.15},
                     {style.colours.pseLine, 2});
    x += symbolWidth + h * 0.2;
    label("PSE と 95 % 区間");

    // A dashed pen, as the test line has in the panels.
    painter.drawLine({x + symbolWidth / 2, area.top() + h * 0.1}, {x + symbolWidth / 2, area.bottom() - h * 0.1},
                     {style.colours.testLine, 2, true});
    x += symbolWidth + h * 0.2;
    label("テスト刺激の主線の長さ");
}

} // namespace

PanelContext panelContext(const AnalysisResult& result)
{
    PanelContext context;
    // With no conditions the default value list (the line length alone) is kept.
    if (!result.conditions.empty())
        context.values = valuesThatDiffer(result.conditions);
    // largestLevelCount starts at 1 and only grows, so pointRadius never divides by zero.
    for (const ConditionResult& condition : result.conditions)
        for (const LevelTally& level : condition.levels)
            context.largestLevelCount = std::max(context.largestLevelCount, level.n);
    return context;
}

double pointRadius(int count, int largestLevelCount, double scale)
{
    const double largest = 7 * scale;
    // Example at scale 1 with a largest count of 40: a count of 10 gives a share of 0.25, so 7 ×
    // 0.5 = 3.5; a count of 1 gives about 1.1, raised to 3; a count of 40 gives the full 7.
    const double share = double(std::max(count, 0)) / std::max(largestLevelCount, 1);
    // A single judgment stays a dot one sees at once beside a level of forty.
    return std::max(SmallestPointRadius * scale, largest * std::sqrt(std::min(share, 1.0)));
}

void paintCondition(Painter& painter, const PanelGeometry& g, const ConditionResult& c, const PanelContext& context,
                    const PlotStyle& style)
{
    const double s = g.scale;
    // Nothing of a panel reaches into its neighbours.
    painter.clipTo(g.panel);
    painter.fillRect(g.panel, style.colours.background);
    // The frame is inset by half a pixel so that a 1-pixel line lands on whole pixels inside the
    // panel.
    painter.strokeRect(g.panel.adjusted(0.5, 0.5, -0.5, -0.5), {style.colours.frame, 1});

    paintTitle(painter, g, c, context, style);

    const bool curve = hasFittedCurve(c);
    // The bracket around the PSE is shaded only where no curve can be drawn; with a curve, only
    // the interval band shows.
    if (!curve && c.pseBracket)
        painter.fillRect(spanBetween(g, c.pseBracket->low, c.pseBracket->high), style.colours.bracket);
    // The interval band needs a PSE and two finite ends, and it is drawn before the scales so that
    // the grid lines show on top of it.
    if (c.pse && c.pseCi && std::isfinite(c.pseCi->low) && std::isfinite(c.pseCi->high))
        painter.fillRect(spanBetween(g, c.pseCi->low, c.pseCi->high), style.colours.pseBand);

    paintScales(painter, g, style);
    // The test line's length always lies within the drawn range, because panelGeometry includes
    // it.
    paintVerticalLine(painter, g, c.key.figure.lineLength, {style.colours.testLine, 2 * s, true});
    if (curve)
        paintCurve(painter, g, c, style);
    if (c.pse && std::isfinite(*c.pse))
        paintVerticalLine(painter, g, *c.pse, {style.colours.pseLine, 2 * s});

    std::vector<std::string> notes;
    if (!curve)
        notes.push_back("傾き未定: 曲線なし");
    if (!c.flags.empty())
        notes.push_back(flagsText(c.flags));
    // Without a curve the box is centred, because no falling curve fills the middle; with one it
    // goes to the right.
    paintNotes(painter, g, notes, !curve, style);
    // Last: the data are never covered, at proportion 0 and 1 included.
    paintPoints(painter, g, c, context, style);
    // Lifts the clip set at the top, so that the legend and later panels can draw outside this
    // panel.
    painter.noClip();
}

void paintConditions(Painter& painter, const PlotRect& area, const AnalysisResult& result, const PlotStyle& style,
                     const std::optional<PlotRect>& exposed)
{
    // Only the exposed part inside the area is cleared; each panel clears its own whole rectangle
    // again when it is painted.
    const PlotRect painted = exposed ? exposed->intersected(area) : area;
    painter.fillRect(painted, style.colours.background);
    const PlotLayout layout = plotLayout(area, int(result.conditions.size()));

    if (result.conditions.empty()) {
        const PlotRect& panel = layout.panels.front();
        // The same scale rule as panelGeometry uses: the smaller of the two ratios to the
        // reference panel, never below 0.4.
        const double s = std::max(0.4, std::min(panel.width() / ReferencePanelWidth, panel.height() / ReferencePanelHeight));
        painter.drawText(panel, TextAlign::Centre, "まだ判断がありません", style.font(15 * s), style.colours.text);
        return;
    }

    // Computed once for every panel, so that the size of a point means the same count in each of
    // them.
    const PanelContext context = panelContext(result);
    for (std::size_t i = 0; i < result.conditions.size(); ++i)
        if (layout.panels[i].intersects(painted))
            paintCondition(painter, panelGeometry(layout.panels[i], result.conditions[i]), result.conditions[i],
                           context, style);
    // The legend exists only when there are conditions; with none, the function has already
    // returned.
    if (layout.legend.intersects(painted))
        paintLegend(painter, layout.legend, style);
}
