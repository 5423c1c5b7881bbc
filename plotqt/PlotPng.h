#pragma once
// The plot as a PNG picture drawn with QPainter into a QImage (96 dpi), and the choice of file
// by its name for the analysis window's 保存…: SVG (plain, plot/PlotFiles.h) or PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Analysis.h"
#include "plot/PlotStyle.h"

std::vector<std::uint8_t> encodePlotPng(const AnalysisResult& result, const PlotStyle& style = {});
void writePlotPng(const AnalysisResult& result, const std::string& path, const PlotStyle& style = {});

// SVG for a name ending in ".svg" (any case), PNG for any other.
void writePlot(const AnalysisResult& result, const std::string& path, const PlotStyle& style = {});
