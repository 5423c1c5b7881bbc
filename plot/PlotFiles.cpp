/*
 * Turns an analysis into file bytes: sizes the picture from the count of conditions, paints it
 * with paintConditions onto an SvgPainter or hands it to the given PNG encoder, and passes the
 * bytes whole to replaceFile.
 */
#include "plot/PlotFiles.h"

#include <algorithm>
#include <cctype>

#include "plot/ConditionPlot.h"
#include "plot/PlotLayout.h"
#include "plot/SvgPainter.h"
#include "stimulus/FileReplace.h"

PlotSize plotImageSize(int conditions)
{
    // Example: 5 conditions give 3 columns and 2 rows of reference-size panels and a 28-pixel
    // legend strip.
    const PlotSize grid = panelGrid(conditions);
    const bool many = conditions > 16;
    const double width = many ? ReferencePanelWidth * 0.75 : ReferencePanelWidth;
    const double height = many ? ReferencePanelHeight * 0.75 : ReferencePanelHeight;
    // Adds the legend's largest height from plotLayout's clamp; without conditions plotLayout
    // makes no legend, so no strip is added.
    const int legend = conditions > 0 ? 28 : 0;
    return {int(grid.width * width), int(grid.height * height) + legend};
}

PlotRect plotImageArea(const AnalysisResult& result)
{
    const PlotSize size = plotImageSize(int(result.conditions.size()));
    return {0, 0, double(size.width), double(size.height)};
}

std::vector<std::uint8_t> encodePlotSvg(const AnalysisResult& result, const PlotStyle& style)
{
    SvgPainter painter(plotImageSize(int(result.conditions.size())), "集計とグラフ",
                       "ミュラー・リヤー錯視: 比較刺激の長さごとの「大」の割合と心理測定関数");
    paintConditions(painter, plotImageArea(result), result, style);
    // finish returns the whole SVG text, whose bytes are copied into the result.
    const std::string text = painter.finish();
    return {text.begin(), text.end()};
}

void writePlotSvg(const AnalysisResult& result, const std::string& path, const PlotStyle& style)
{
    replaceFile(encodePlotSvg(result, style), path);
}

void writePlotFile(const AnalysisResult& result, const std::string& path, const PlotStyle& style,
                   PlotPngEncoder encodePng)
{
    // Only one of the two encodings runs, chosen by the name's ending.
    replaceFile(isSvgName(path) ? encodePlotSvg(result, style) : encodePng(result, style), path);
}

bool isSvgName(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string end = path.substr(path.size() - 4);
    // Only the last four bytes are lowercased, so "Plot.SVG" counts as SVG; names shorter than
    // four bytes never do.
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return end == ".svg";
}
