/*
 * Default font families, and the style's fonts built at a whole-pixel height.
 */
#include "plot/PlotStyle.h"

#include <algorithm>
#include <cmath>

std::vector<std::string> defaultPlotFontFamilies()
{
    return {"IPAPGothic", "IPA Pゴシック", "IPAGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"};
}

PlotFont PlotStyle::font(double pixelSize, bool bold) const
{
    // A height of 12.5 rounds to 13; 0.4 rounds to 0 and is raised to 1.
    return {fontFamilies, std::max(1, int(std::lround(pixelSize))), bold};
}
