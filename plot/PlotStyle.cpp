#include "plot/PlotStyle.h"

#include <algorithm>
#include <cmath>

QStringList defaultPlotFontFamilies()
{
    return {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"), QStringLiteral("IPAGothic"),
            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic")};
}

QFont PlotStyle::font(double pixelSize, bool bold) const
{
    QFont f;
    f.setFamilies(fontFamilies);
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    return f;
}
