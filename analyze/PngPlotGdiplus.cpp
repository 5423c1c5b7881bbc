// The PNG plot on Windows, drawn through GDI+ (plotwin/), which every Windows has: the
// command imports gdiplus.dll but starts GDI+ only when a PNG is asked for, and keeps it
// started until it ends.
#include "analyze/PlotOutput.h"

#include <memory>

#include "plotwin/GdiplusSession.h"
#include "plotwin/PlotPngWindows.h"
#include "runtime/Exceptions.h"

std::optional<std::string> preparePngPlot()
{
    static std::unique_ptr<GdiplusSession> session;
    if (!session) {
        try {
            session = std::make_unique<GdiplusSession>();
        } catch (const Exception& e) {
            return "--plot の PNG ファイルを書けません: " + e.Message() + "（SVG なら書けます: 名前を .svg で終えてください）";
        }
    }
    return std::nullopt;
}

void writePngPlot(const AnalysisResult& result, const std::string& path)
{
    writePlotPng(result, path);
}
