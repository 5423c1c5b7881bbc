#pragma once
// The plot file of --plot. The SVG is plain C++ and written on every system. The PNG needs a
// painter of the system's, behind a seam with one file per system: on Linux the plug-in
// mullerlyer-plot-png.so (Qt), loaded only when a PNG is asked for, so that the command loads
// no toolkit for anything else; on Windows GDI+ (plotwin/).
#include <optional>
#include <string>

#include "analysis/Analysis.h"

// Readies the PNG painter: nothing where this build can write a PNG plot, otherwise why not
// (Japanese), which the command gives as a usage error.
std::optional<std::string> preparePngPlot();

// Writes the PNG plot (after preparePngPlot said yes); throws as the plot layer does.
void writePngPlot(const AnalysisResult& result, const std::string& path);

// Writes the plot: SVG for a name ending in ".svg" (any case), PNG otherwise.
void writeAnalysisPlot(const AnalysisResult& result, const std::string& path);
