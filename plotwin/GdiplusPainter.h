#pragma once
// The plot's painter over GDI+: the analysis window's view and the PNG file on Windows, drawn
// and measured like QtPainter on Linux (smoothed shapes and text, the same pens, text placed
// on its font's ascent and descent) so that both systems give the same picture. Text is
// written in the Japanese UI font of Windows (WindowsUiFont.h) at the PlotFont's size and
// weight. Needs a GdiplusSession.
#include <windows.h>

#include <gdiplus.h>

#include <memory>
#include <string>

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
    // A line of text as GDI+ sets it: its font, and its measure in pixels.
    struct SetText {
        std::wstring text;
        std::unique_ptr<Gdiplus::Font> font;
        double ascent = 0;
        double descent = 0;
        double width = 0;
    };
    SetText setText(const std::string& text, const PlotFont& font);
    // Draws the text with the top left corner of its line (ascent above the baseline) there.
    void drawTextAt(const SetText& text, PlotColour colour, double left, double top);

    Gdiplus::Graphics& graphics_;
    Gdiplus::GraphicsState state_;
};
