#pragma once
// The plot's painter over a QPainter: the analysis window's view and the PNG file on Linux.
// Text is measured with QFontMetricsF in the style's fonts, smoothed like the shapes.
#include <QPainter>

#include "plot/Painter.h"

class QtPainter : public Painter {
public:
    explicit QtPainter(QPainter& painter);
    ~QtPainter() override;

    void drawLine(PlotPoint from, PlotPoint to, const PlotPen& pen) override;
    void drawPolyline(const std::vector<PlotPoint>& points, const PlotPen& pen) override;
    void fillRect(const PlotRect& rect, PlotColour colour) override;
    void strokeRect(const PlotRect& rect, const PlotPen& pen) override;
    void drawCircle(PlotPoint centre, double radius, PlotColour fill, const std::optional<PlotPen>& ring) override;
    void clipTo(const PlotRect& rect) override;
    void noClip() override;
    void drawText(const PlotRect& rect, TextAlign align, const std::string& text, const PlotFont& font,
                  PlotColour colour) override;
    void drawTextUpwards(PlotPoint centre, const std::string& text, const PlotFont& font, PlotColour colour) override;
    TextMetrics measure(const std::string& text, const PlotFont& font) override;

private:
    QPainter& painter_;
};

QFont qtFont(const PlotFont& font);
QColor qtColour(PlotColour colour);
QRectF qtRect(const PlotRect& rect);
PlotRect plotRect(const QRectF& rect);
