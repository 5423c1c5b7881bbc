#pragma once
// What the plot asks of a surface to draw on: lines, rectangles, circles, text in one line,
// and the measure of a text. The drawing is written once against this; a painter per kind of
// surface (SVG text, a Qt picture or window, a Windows picture) does the rest.
#include <optional>
#include <string>
#include <vector>

#include "plot/PlotGeometry.h"
#include "plot/PlotStyle.h"

struct PlotPen {
    PlotColour colour;
    double width = 1;
    bool dashed = false; // dashes of four widths and gaps of two
    bool round = false;  // round caps and joins (the fitted curve)
};

// Where a line of text lies in its rectangle across; up and down it is always centred on the
// font's height (ascent and descent).
enum class TextAlign { Left, Centre, Right };

struct TextMetrics {
    double width = 0;
    double ascent = 0;
    double descent = 0;
};

class Painter {
public:
    virtual ~Painter() = default;

    virtual void drawLine(PlotPoint from, PlotPoint to, const PlotPen& pen) = 0;
    virtual void drawPolyline(const std::vector<PlotPoint>& points, const PlotPen& pen) = 0;
    virtual void fillRect(const PlotRect& rect, PlotColour colour) = 0;
    virtual void strokeRect(const PlotRect& rect, const PlotPen& pen) = 0;
    // Filled, and with a ring drawn over its edge where a pen is given.
    virtual void drawCircle(PlotPoint centre, double radius, PlotColour fill, const std::optional<PlotPen>& ring) = 0;

    // Everything drawn after it stays inside the rectangle, until the next clip or noClip.
    virtual void clipTo(const PlotRect& rect) = 0;
    virtual void noClip() = 0;

    // One line of UTF-8 text. Upright, the rectangle holds it as the alignment says; turned
    // a quarter turn to the left (reading upwards), it is centred on the rectangle's centre.
    virtual void drawText(const PlotRect& rect, TextAlign align, const std::string& text, const PlotFont& font,
                          PlotColour colour) = 0;
    virtual void drawTextUpwards(PlotPoint centre, const std::string& text, const PlotFont& font,
                                 PlotColour colour) = 0;

    virtual TextMetrics measure(const std::string& text, const PlotFont& font) = 0;
};

// The text as it fits in the width: whole, or cut short with "…" (nothing where not even
// that fits). Cut between characters, never inside one's UTF-8 bytes.
std::string elidedText(Painter& painter, const std::string& text, const PlotFont& font, double width);
