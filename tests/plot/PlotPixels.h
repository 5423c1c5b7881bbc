#pragma once
// Reading the plot back as pixels: which mark's colour lies where, and where two drawings differ.
#include <cmath>
#include <cstdlib>

#include <QColor>
#include <QImage>
#include <QRect>

#include "plot/ConditionPlot.h"
#include "plot/PlotFiles.h"
#include "plotqt/PlotPng.h"

// The PNG file's bytes decoded.
inline QImage renderPng(const AnalysisResult& result)
{
    const std::vector<std::uint8_t> bytes = encodePlotPng(result);
    return QImage::fromData(bytes.data(), int(bytes.size()), "PNG").convertToFormat(QImage::Format_RGB32);
}

// Where the PNG file puts condition i's panel.
inline PanelGeometry geometryInPng(const AnalysisResult& result, int i)
{
    const PlotLayout layout = plotLayout(plotImageArea(result), int(result.conditions.size()));
    return panelGeometry(layout.panels[std::size_t(i)], result.conditions[std::size_t(i)]);
}

// A mark's colour, give or take the blending at the edges of smoothed shapes.
inline bool hasColour(const QImage& image, int x, int y, const PlotColour& colour, int tolerance = 30)
{
    if (!image.rect().contains(x, y))
        return false;
    const QRgb p = image.pixel(x, y);
    return std::abs(qRed(p) - colour.red()) + std::abs(qGreen(p) - colour.green()) +
               std::abs(qBlue(p) - colour.blue()) <=
           tolerance;
}

// The pixels wholly inside the plotting area.
inline QRect innerPixels(const PanelGeometry& g)
{
    const PlotRect& a = g.plotArea;
    return QRect(QPoint(int(std::ceil(a.left())) + 1, int(std::ceil(a.top())) + 1),
                 QPoint(int(std::floor(a.right())) - 2, int(std::floor(a.bottom())) - 2));
}

inline int countColour(const QImage& image, const QRect& rect, const PlotColour& colour, int tolerance = 30)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += hasColour(image, x, y, colour, tolerance);
    return count;
}

// The bounding box of the pixels in rect where two pictures differ (empty where none do).
inline QRect differences(const QImage& a, const QImage& b, const QRect& rect)
{
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The smallest distance from a point to a pixel of the colour, searched up to radius away.
inline double distanceToColour(const QImage& image, QPointF point, const PlotColour& colour, int radius)
{
    double best = 1e9;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = int(std::floor(point.x())) + dx;
            const int y = int(std::floor(point.y())) + dy;
            if (hasColour(image, x, y, colour))
                best = std::min(best, std::hypot(x + 0.5 - point.x(), y + 0.5 - point.y()));
        }
    return best;
}
