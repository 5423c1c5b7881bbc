#pragma once
// The plot file of --plot, behind a seam: the drawing needs Qt, which the Linux build has
// and the Windows build does not (yet). The command asks here whether this build can write
// the file, and the main keeps what the drawing needs alive while the command runs.
#include <memory>
#include <string>
#include <vector>

#include "analysis/Analysis.h"

// True where this build draws the plot.
bool plotFilesAvailable();

// Writes the plot: SVG for a name ending in ".svg" (any case), PNG otherwise; throws as
// the plot layer does.
void writeAnalysisPlot(const AnalysisResult& result, const std::string& path);

// What the drawing needs (Qt's fonts, on the offscreen platform: no display), started for
// the life of this object only when the arguments ask for a plot.
class PlotToolkit {
public:
    PlotToolkit(const std::vector<std::string>& args, int argc, char** argv);
    ~PlotToolkit();
    PlotToolkit(const PlotToolkit&) = delete;
    PlotToolkit& operator=(const PlotToolkit&) = delete;

private:
    struct Started;
    std::unique_ptr<Started> started_;
};
