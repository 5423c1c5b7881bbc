#pragma once
// The plot as a PNG picture on Windows: drawn through GdiplusPainter onto a 32-bit GDI+
// bitmap of the Linux PNG's size (plotImageSize, 96 dpi) and encoded by GDI+, then written
// whole or not at all (replaceFile, with its errors). The functions and their order of
// arguments are plotqt/PlotPng.h's, so that the code that calls them reads the same on both
// systems. Needs a GdiplusSession.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Analysis.h"
#include "plot/PlotStyle.h"

std::vector<std::uint8_t> encodePlotPng(const AnalysisResult& result, const PlotStyle& style = {});
void writePlotPng(const AnalysisResult& result, const std::string& path, const PlotStyle& style = {});

// SVG for a name ending in ".svg" (any case), PNG for any other.
void writePlot(const AnalysisResult& result, const std::string& path, const PlotStyle& style = {});
