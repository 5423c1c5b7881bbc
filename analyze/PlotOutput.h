#pragma once
// The plot of an analysis as a file: one panel per condition, PNG or SVG by the name's
// ending. Implemented by the plot drawing; mullerlyer-analyze --plot calls it.
#include <string>

#include "analysis/Analysis.h"

// Throws an Exception (its message in Japanese) when the file cannot be written.
void writePlot(const AnalysisResult& result, const std::string& path);
