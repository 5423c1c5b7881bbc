/*
 * Chooses the SVG or the PNG plot writer by the path's name ending.
 */
#include "analyze/PlotOutput.h"

#include "plot/PlotFiles.h"

void writeAnalysisPlot(const AnalysisResult& result, const std::string& path)
{
    if (isSvgName(path))
        writePlotSvg(result, path);
    else
        writePngPlot(result, path);
}
