// mullerlyer-plot-png.so: the PNG plot for mullerlyer-analyze, loaded on demand. Starts a
// Qt application on the offscreen platform (fonts need one; no display) unless the process
// has one already.
#include <algorithm>
#include <cstring>

#include <QGuiApplication>
#include <QtGlobal>

#include "plotqt/PlotPng.h"
#include "plotqt/PngPlugin.h"
#include "runtime/Exceptions.h"

namespace {

void startQt()
{
    if (QCoreApplication::instance())
        return;
    // Standard error carries the command's own messages only, which scripts may read: Qt's
    // notes about the session (no XDG_RUNTIME_DIR, the platform) are dropped.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "mullerlyer-analyze";
    static char* argv[] = {name, nullptr};
    // Kept to the process's end and never destroyed: nothing of Qt runs while the process
    // exits.
    static QGuiApplication* const application = new QGuiApplication(argc, argv);
    (void)application;
}

PngPluginOutcome failed(PngPluginOutcome outcome, const std::string& text, char* message, std::size_t size)
{
    if (size > 0) {
        const std::size_t n = std::min(text.size(), size - 1);
        std::memcpy(message, text.data(), n);
        message[n] = '\0';
    }
    return outcome;
}

} // namespace

extern "C" __attribute__((visibility("default"))) PngPluginOutcome
mullerlyer_write_plot_png(const AnalysisResult* result, const char* path, char* message, std::size_t messageSize)
{
    try {
        startQt();
        writePlotPng(*result, path);
        return PngPluginOutcome::Written;
    } catch (const EFCreateError& e) {
        return failed(PngPluginOutcome::CreateError, e.Message(), message, messageSize);
    } catch (const EWriteError& e) {
        return failed(PngPluginOutcome::WriteError, e.Message(), message, messageSize);
    } catch (const std::exception& e) {
        return failed(PngPluginOutcome::OtherError, e.what(), message, messageSize);
    }
}
