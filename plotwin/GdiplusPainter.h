#pragma once
// The plot's painter over GDI+: the analysis window's view and the PNG file on Windows, drawn
// and measured like QtPainter on Linux (smoothed shapes and text, the same pens, text placed
// on its font's ascent and descent) so that both systems give the same picture. Text is
// written in the Japanese UI font of Windows (WindowsUiFont.h) at the PlotFont's size and
// weight. Needs a GdiplusSession.
#include <windows.h>

#include <gdiplus.h>

#include "plot/Painter.h"

class GdiplusPainter : public Painter {
public:
    explicit GdiplusPainter(Gdiplus::Graphics& graphics);
    ~GdiplusPainter() override;
    GdiplusPainter(const GdiplusPainter&) = delete;
    GdiplusPainter& operator=(const GdiplusPainter&) = delete;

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
    // Draws the text with its baseline's left end at the point.
    void drawTextAt(const std::wstring& text, const PlotFont& font, PlotColour colour, double left, double baseline);

    Gdiplus::Graphics& graphics_;
    Gdiplus::GraphicsState state_;
};
