#pragma once
// The analysis drawn on a Painter, one panel per condition: each level's proportion "大"
// as a point whose area follows its count of judgments, the fitted function, the PSE with its
// 95 % interval, and the test line's length as a dashed line. The window, the PNG and the SVG
// files all draw through here, whatever the painter.
#include <optional>
#include <vector>

#include "analysis/Analysis.h"
#include "plot/Painter.h"
#include "plot/PlotLayout.h"
#include "plot/PlotStyle.h"
#include "plot/ResultText.h"

// What a panel needs to know of the others: the settings that tell the conditions apart
// (named in each title) and the largest count of judgments at one level (the points of every
// panel are sized against it).
struct PanelContext {
    std::vector<StimulusValue> values{StimulusValue::LineLength};
    int largestLevelCount = 1;
};

PanelContext panelContext(const AnalysisResult& result);

// The radius of a level's point: its area is proportional to the level's count, but never
// smaller than SmallestPointRadius (at the reference panel size), so that one judgment
// still shows plainly beside a level of many.
constexpr double SmallestPointRadius = 3;
double pointRadius(int count, int largestLevelCount, double scale);

// The whole plot into the area: the panels in a grid and a legend below them. An analysis
// without conditions gives one panel saying that there are no judgments yet. Where only a
// part of the area needs painting (a window scrolled), panels outside `exposed` are left out.
void paintConditions(Painter& painter, const PlotRect& area, const AnalysisResult& result,
                     const PlotStyle& style = {}, const std::optional<PlotRect>& exposed = std::nullopt);

// One condition's panel.
void paintCondition(Painter& painter, const PanelGeometry& geometry, const ConditionResult& condition,
                    const PanelContext& context, const PlotStyle& style = {});
