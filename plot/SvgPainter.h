#pragma once
// A painter that writes SVG 1.1 as text, in plain C++: the same drawing gives the same bytes
// on every system. Numbers are written locale-free with two decimals at most; text is UTF-8,
// XML-escaped, in <text> elements naming the style's fonts and the generic sans-serif after
// them. Text is measured from the embedded advance widths of IPAPGothic (FontWidths): printable
// ASCII, a few signs, the kana and the full-width signs from the table, other wide characters (kanji) a
// whole em, any other character half an em.
#include <string>

#include "plot/Painter.h"

class SvgPainter : public Painter {
public:
    // Starts the document: the size in pixels (also its view box), a title and a description.
    SvgPainter(PlotSize size, const std::string& title, const std::string& description);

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

    // The document, closed.
    std::string finish();

private:
    void textElement(double x, double baseline, const char* anchor, const std::string& transform,
                     const std::string& text, const PlotFont& font, PlotColour colour);

    std::string out_;
    int clips_ = 0;
    bool clipped_ = false;
};

// A number as the SVG writes it: at most two decimals, no trailing zeros, never "-0".
std::string svgNumber(double value);

// The text with &, <, > and " written as XML entities.
std::string xmlEscaped(const std::string& text);
