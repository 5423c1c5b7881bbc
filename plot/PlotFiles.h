#pragma once
// The plot as a file: an SVG drawing (written here, in plain C++) or a PNG picture (drawn by a
// painter of the system's: plotqt/ on Linux), at a size that follows the count of panels. The
// bytes are made in memory first, then written whole or not at all (replaceFile, with its
// errors: EFCreateError "ファイル <path> を作成できません" when the file cannot be created,
// EWriteError "ファイル <path> に書き込めません（<why>）" when a write fails; the old file then
// stays as it was and no partial file is left).
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Analysis.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotStyle.h"

// The size of the whole plot in pixels: each panel at 480 × 360 (at 360 × 270 beyond 16
// panels, so that a class's data stays a picture one can open), and the legend strip.
PlotSize plotImageSize(int conditions);

// The whole picture's rectangle for the analysis.
PlotRect plotImageArea(const AnalysisResult& result);

std::vector<std::uint8_t> encodePlotSvg(const AnalysisResult& result, const PlotStyle& style = {});
void writePlotSvg(const AnalysisResult& result, const std::string& path, const PlotStyle& style = {});

// Whether a file name asks for SVG: it ends in ".svg" (any case). Any other name is a PNG.
bool isSvgName(const std::string& path);

// The plot into the file its name asks for: SVG, or a PNG the system's painter encodes.
using PlotPngEncoder = std::vector<std::uint8_t> (*)(const AnalysisResult& result, const PlotStyle& style);
void writePlotFile(const AnalysisResult& result, const std::string& path, const PlotStyle& style,
                   PlotPngEncoder encodePng);
