#include "analysisform/PlotViewSize.h"

#include "plot/PlotLayout.h"

namespace {

// The smallest panel whose texts can still be read.
constexpr int SmallestPanelWidth = 320;
constexpr int SmallestPanelHeight = 240;
// The legend strip below the panels.
constexpr int LegendHeight = 28;

} // namespace

ScreenSize smallestPlotSize(int conditions)
{
    const PlotSize grid = panelGrid(conditions);
    return {grid.width * SmallestPanelWidth, grid.height * SmallestPanelHeight + LegendHeight};
}

ScreenSize preferredPlotSize(int conditions)
{
    const PlotSize grid = panelGrid(conditions);
    return {grid.width * int(ReferencePanelWidth), grid.height * int(ReferencePanelHeight) + LegendHeight};
}
