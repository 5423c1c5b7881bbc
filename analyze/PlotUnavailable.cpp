// Until the plot drawing is linked in, --plot says so instead of writing nothing silently.
#include "analyze/PlotOutput.h"

#include "runtime/Exceptions.h"

void writePlot(const AnalysisResult&, const std::string& path)
{
    throw Exception("グラフ " + path + " を書けません: この mullerlyer-analyze はグラフの描画を含んでいません");
}
