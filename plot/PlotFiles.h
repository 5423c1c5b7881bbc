#pragma once
// The plot as a file: a PNG picture or an SVG drawing, at a size that follows the count of
// panels. The bytes are made in memory first, then written whole or not at all (replaceFile,
// with its errors: EFCreateError "ファイル <path> を作成できません" when the file cannot be
// created, EWriteError "ファイル <path> に書き込めません（<why>）" when a write fails; the old
// file then stays as it was and no partial file is left).
#include <cstdint>
#include <string>
#include <vector>

#include <QSize>

#include "analysis/Analysis.h"
#include "plot/PlotStyle.h"

// The size of the whole plot in pixels: each panel at 480 × 360 (at 360 × 270 beyond 16
// panels, so that a class's data stays a picture one can open), and the legend strip.
QSize plotImageSize(int conditions);

std::vector<std::uint8_t> encodePlotPng(const AnalysisResult& result, const PlotStyle& style = {});
std::vector<std::uint8_t> encodePlotSvg(const AnalysisResult& result, const PlotStyle& style = {});

void writePlotPng(const AnalysisResult& result, const std::string& path, const PlotStyle& style = {});
void writePlotSvg(const AnalysisResult& result, const std::string& path, const PlotStyle& style = {});

// SVG for a name ending in ".svg" (any case), PNG for any other.
void writePlot(const AnalysisResult& result, const std::string& path, const PlotStyle& style = {});
