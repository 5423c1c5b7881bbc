#include <algorithm>
#include <iostream>
#include <memory>

#include <QGuiApplication>
#include <QtGlobal>

#include "analyze/AnalyzeCommand.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The plot's text needs Qt's fonts, which need an application; the offscreen platform
    // asks for no display. Without --plot nothing of Qt starts.
    int qtArgc = 1;
    std::unique_ptr<QGuiApplication> application;
    if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return a.rfind("--plot", 0) == 0; })) {
        // Standard error carries the command's own messages only, which scripts may read:
        // Qt's notes about the session (no XDG_RUNTIME_DIR, the platform) are dropped.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(qtArgc, argv);
    }
    return runAnalyzeCommand(args, std::cin, std::cout, std::cerr);
}
