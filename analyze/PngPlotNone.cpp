// A build without a PNG painter (Windows, until one draws through GDI+): --plot x.png is
// refused as a usage error; SVG is written.
#include "analyze/PlotOutput.h"

std::optional<std::string> preparePngPlot()
{
    return "--plot の PNG ファイルは Windows 版ではまだ書けません（SVG なら書けます: 名前を .svg で終えてください）";
}

void writePngPlot(const AnalysisResult&, const std::string&)
{
}
