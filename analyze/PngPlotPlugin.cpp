// The PNG plot through the plug-in mullerlyer-plot-png.so (QPainter), loaded with dlopen only
// when a PNG is asked for: beside the program (the build folder) or in the install's
// lib/mullerlyer folder.
#include "analyze/PlotOutput.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "plotqt/PngPlugin.h"
#include "runtime/Exceptions.h"

namespace {

// The plug-in's drawing function, null until preparePngPlot finds it; once set, later
// preparePngPlot calls return at once and writePngPlot calls through it.
WritePlotPngEntry entry = nullptr;

std::vector<std::filesystem::path> pluginPlaces()
{
    std::error_code error;
    // The running program's own path; if it cannot be read, no place is tried and the message
    // lists none.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path folder = program.parent_path();
    // For a program at /usr/bin/mullerlyer-analyze: /usr/bin/mullerlyer-plot-png.so first, then
    // /usr/lib/mullerlyer/mullerlyer-plot-png.so.
    return {folder / "mullerlyer-plot-png.so", folder.parent_path() / "lib" / "mullerlyer" / "mullerlyer-plot-png.so"};
}

} // namespace

std::optional<std::string> preparePngPlot()
{
    if (entry)
        return std::nullopt;
    std::string why = "見つかりません";
    std::string tried;
    for (const std::filesystem::path& place : pluginPlaces()) {
        // Every place goes into the message, found or not, joined by the Japanese comma.
        tried += (tried.empty() ? "" : "、") + place.string();
        if (!std::filesystem::exists(place))
            continue;
        // RTLD_NOW resolves all of the plug-in's symbols here, so a missing library fails at load
        // and not in the middle of drawing; the handle stays open because entry points into it.
        void* plugin = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!plugin) {
            const char* message = dlerror();
            why = "読み込めません（" + std::string(message ? message : "") + "）";
            continue;
        }
        entry = reinterpret_cast<WritePlotPngEntry>(dlsym(plugin, MULLERLYER_PLOT_PNG_ENTRY));
        if (entry)
            return std::nullopt;
        // A loaded file without the entry function is noted and the next place tried; the message
        // keeps the last failure only.
        why = "読み込めません（" MULLERLYER_PLOT_PNG_ENTRY " がありません）";
    }
    return "--plot の PNG ファイルを書くプラグイン mullerlyer-plot-png.so が" + why + ": " + tried +
           "（SVG なら書けます: 名前を .svg で終えてください）";
}

void writePngPlot(const AnalysisResult& result, const std::string& path)
{
    char message[2048] = "";
    // Needs entry set, that is a preparePngPlot that returned nothing; the buffer starts empty, so
    // an outcome without text throws with an empty message.
    switch (entry(&result, path.c_str(), message, sizeof message)) {
    case PngPluginOutcome::Written: return;
    case PngPluginOutcome::CreateError: throw EFCreateError(message);
    case PngPluginOutcome::WriteError: throw EWriteError(message);
    case PngPluginOutcome::OtherError: throw Exception(message);
    }
}
