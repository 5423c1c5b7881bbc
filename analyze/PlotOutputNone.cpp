#include "analyze/PlotOutput.h"

// A build without Qt: no plot file; the command refuses --plot as a usage error.
struct PlotToolkit::Started {};

bool plotFilesAvailable()
{
    return false;
}

void writeAnalysisPlot(const AnalysisResult&, const std::string&)
{
}

PlotToolkit::PlotToolkit(const std::vector<std::string>&, int, char**) {}

PlotToolkit::~PlotToolkit() = default;
