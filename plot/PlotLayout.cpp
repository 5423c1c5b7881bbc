/*
 * Divides the plot area into a near-square grid of panels with a legend strip below, and within a
 * panel maps comparison lengths across and proportions up. panelGeometry fixes the title, the
 * plotting area and the drawn range of lengths from a condition's levels, its test line and its
 * PSE, which xOf and yOf then use.
 */
#include "plot/PlotLayout.h"

#include <algorithm>
#include <cmath>

PlotSize panelGrid(int count)
{
    const int panels = std::max(1, count);
    // Columns are the rounded-up square root and rows are as many as needed: 5 panels give 3 × 2,
    // 10 give 4 × 3, and 0 counts as one.
    const int columns = int(std::ceil(std::sqrt(double(panels))));
    return {columns, (panels + columns - 1) / columns};
}

PlotLayout plotLayout(const PlotRect& area, int conditions)
{
    PlotLayout layout;
    PlotRect grid = area;
    if (conditions > 0) {
        // 8 % of the height, held between 16 and 28 pixels; any picture 350 pixels or taller gets
        // the full 28.
        const double legendHeight = std::clamp(area.height() * 0.08, 16.0, 28.0);
        layout.legend = PlotRect{area.left(), area.bottom() - legendHeight, area.width(), legendHeight};
        grid.h = layout.legend.top() - grid.top();
    }
    const PlotSize shape = panelGrid(conditions);
    const double width = grid.width() / shape.width;
    const double height = grid.height() / shape.height;
    // Panels fill the rows from left to right; with no conditions a single panel covers the whole
    // area and the legend stays an empty rectangle.
    for (int i = 0; i < std::max(1, conditions); ++i) {
        const int row = i / shape.width;
        const int column = i % shape.width;
        layout.panels.push_back({grid.left() + column * width, grid.top() + row * height, width, height});
    }
    return layout;
}

double PanelGeometry::xOf(double compLength) const
{
    return plotArea.left() + (compLength - lengthLow) / (lengthHigh - lengthLow) * plotArea.width();
}

double PanelGeometry::yOf(double proportion) const
{
    // A proportion of 0 lies on the bottom edge and 1 on the top edge, because y grows downwards.
    return plotArea.bottom() - proportion * plotArea.height();
}

PanelGeometry panelGeometry(const PlotRect& panel, const ConditionResult& condition)
{
    PanelGeometry g;
    g.panel = panel;
    g.scale = std::max(0.4, std::min(panel.width() / ReferencePanelWidth, panel.height() / ReferencePanelHeight));
    const double s = g.scale;
    g.title = {panel.left() + 10 * s, panel.top() + 6 * s, panel.width() - 20 * s, 42 * s};
    // The left margin holds the proportion labels and the upward caption; the bottom margin holds
    // the tick labels and the length caption.
    g.plotArea = PlotRect::between({panel.left() + 58 * s, g.title.bottom() + 10 * s},
                                  {panel.right() - 18 * s, panel.bottom() - 46 * s});

    const double lineLength = condition.key.figure.lineLength;
    // The range starts at the test line's length, so that line is always inside it, and then grows
    // to every level.
    double low = lineLength;
    double high = lineLength;
    for (const LevelTally& level : condition.levels) {
        low = std::min(low, double(level.compLength));
        high = std::max(high, double(level.compLength));
    }
    // A PSE far outside the tested levels is only named in the title; one nearby is drawn.
    const double reach = std::max(high - low, 20.0);
    // The PSE counts only within one span (at least 20) of the levels: with levels from 80 to 120,
    // a PSE of 104 is included but one of 200 is not.
    if (condition.pse && std::isfinite(*condition.pse) && *condition.pse > low - reach && *condition.pse < high + reach) {
        low = std::min(low, *condition.pse);
        high = std::max(high, *condition.pse);
    }
    // A range under 20 is widened to 20 around its middle: a single level of 100 with a line of
    // 100 becomes 90 to 110.
    if (high - low < 20) {
        const double middle = (low + high) / 2;
        low = middle - 10;
        high = middle + 10;
    }
    // A 6 % margin keeps the end points off the frame; 90 to 110 becomes 88.8 to 111.2.
    const double room = 0.06 * (high - low);
    g.lengthLow = low - room;
    g.lengthHigh = high + room;
    return g;
}
