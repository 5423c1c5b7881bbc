#pragma once
// The one entry point of mullerlyer-plot-png.so, the plug-in that lets mullerlyer-analyze
// write a PNG plot without loading Qt for anything else. Both sides are built from the same
// sources by the same compiler, so the analysis is handed over as it is; an error comes back
// as its kind and message, never as an exception across the boundary.
#include <cstddef>

#include "analysis/Analysis.h"

#define MULLERLYER_PLOT_PNG_ENTRY "mullerlyer_write_plot_png"

enum class PngPluginOutcome : int { Written = 0, CreateError = 1, WriteError = 2, OtherError = 3 };

// Writes the plot of `result` as a PNG file at the UTF-8 path; on failure the message (UTF-8,
// NUL-terminated, cut to fit) is in `message`.
using WritePlotPngEntry = PngPluginOutcome (*)(const AnalysisResult* result, const char* path, char* message,
                                               std::size_t messageSize);
