#pragma once
// Where the plot puts its parts: a legend strip along the bottom, the panels in a grid above
// it, and inside each panel the title, the plotting area and the scales that map a comparison
// length and a proportion to a point.
#include <vector>

#include "plot/PlotGeometry.h"

#include "analysis/Analysis.h"

struct PlotLayout {
    PlotRect legend;              // empty when there is nothing to explain
    std::vector<PlotRect> panels; // one per condition, row by row; one for an empty analysis
};

// The grid for a count of panels: as many columns as rows or one more.
PlotSize panelGrid(int count);

PlotLayout plotLayout(const PlotRect& area, int conditions);

// The size a panel is drawn at in files; a panel of another size scales its fonts, lines and
// points with it.
constexpr double ReferencePanelWidth = 480;
constexpr double ReferencePanelHeight = 360;

struct PanelGeometry {
    PlotRect panel;
    PlotRect title;    // two lines of text above the plotting area
    PlotRect plotArea; // proportion "大" 0 at the bottom, 1 at the top
    double scale = 1;
    double lengthLow = 0;  // the comparison length at the left edge of the plotting area
    double lengthHigh = 1; // and at its right edge

    double xOf(double compLength) const;
    double yOf(double proportion) const;
};

// The comparison lengths across run over the tested levels, the test line's length and a PSE
// not far outside them, with a little room at both ends.
PanelGeometry panelGeometry(const PlotRect& panel, const ConditionResult& condition);
