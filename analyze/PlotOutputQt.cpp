#include "analyze/PlotOutput.h"

#include <algorithm>

#include <QGuiApplication>
#include <QtGlobal>

#include "plot/PlotFiles.h"

struct PlotToolkit::Started {
    int argc = 1;
    QGuiApplication application;
    explicit Started(char** argv) : application(argc, argv) {}
};

bool plotFilesAvailable()
{
    return true;
}

void writeAnalysisPlot(const AnalysisResult& result, const std::string& path)
{
    writePlot(result, path);
}

PlotToolkit::PlotToolkit(const std::vector<std::string>& args, int, char** argv)
{
    // The plot's text needs Qt's fonts, which need an application; the offscreen platform
    // asks for no display. Without --plot nothing of Qt starts.
    if (std::none_of(args.begin(), args.end(), [](const std::string& a) { return a.rfind("--plot", 0) == 0; }))
        return;
    // Standard error carries the command's own messages only, which scripts may read: Qt's
    // notes about the session (no XDG_RUNTIME_DIR, the platform) are dropped.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    started_ = std::make_unique<Started>(argv);
}

PlotToolkit::~PlotToolkit() = default;
