/*
 * Writes each Painter drawing call as one SVG element appended to a single growing string. Colours
 * become lowercase hex, numbers go through svgNumber, and text is XML-escaped. A clip opens a <g>
 * group that stays open until noClip, the next clipTo or finish closes it, and clipped_ tracks
 * whether one is open.
 */
#include "plot/SvgPainter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "plot/FontWidths.h"
#include "report/WideCharacters.h"

namespace {

std::string colourText(PlotColour c)
{
    // Each channel is clamped to 0–255 and written as two lowercase hex digits: {0, 114, 178}
    // gives "#0072b2".
    static const char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (const int v : {c.r, c.g, c.b}) {
        const int byte = std::clamp(v, 0, 255);
        text += digits[byte / 16];
        text += digits[byte % 16];
    }
    return text;
}

std::string strokeOf(const PlotPen& pen)
{
    std::string text = " stroke=\"" + colourText(pen.colour) + "\" stroke-width=\"" + svgNumber(pen.width) + "\"";
    // The dash pattern scales with the pen: a 2 px pen draws 8 px dashes with 4 px gaps.
    if (pen.dashed)
        text += " stroke-dasharray=\"" + svgNumber(4 * pen.width) + "," + svgNumber(2 * pen.width) + "\"";
    if (pen.round)
        text += " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    return text;
}

// A family as a CSS font-family item: quoted unless it is one plain word.
std::string familyItem(const std::string& family)
{
    // Only ASCII letters, digits and '-' count as plain; an empty name, or one with spaces or
    // non-ASCII characters, is quoted in single quotes, since the list goes into a double-quoted
    // attribute.
    const bool plain = !family.empty() && std::all_of(family.begin(), family.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
    return plain ? family : "'" + family + "'";
}

// The style's families and, where it is not the last already, the generic sans-serif: a
// machine without the IPA font still shows a sans-serif face rather than a serif one.
std::string familyList(const std::vector<std::string>& families)
{
    std::string list;
    for (const std::string& family : families)
        list += (list.empty() ? "" : ", ") + familyItem(family);
    if (families.empty() || families.back() != "sans-serif")
        list += (list.empty() ? "" : ", ") + std::string("sans-serif");
    return list;
}

int advanceOf(char32_t c)
{
    const auto* begin = fontwidths::Regular;
    const auto* end = fontwidths::Regular + fontwidths::RegularCount;
    // The table must be sorted by character for this binary search; widths are in thousandths of
    // an em.
    const auto* found = std::lower_bound(begin, end, c, [](const fontwidths::CharacterWidth& w, char32_t x) {
        return w.character < x;
    });
    if (found != end && found->character == c)
        return found->width;
    return isWideCharacter(c) ? 1000 : 500;
}

} // namespace

std::string svgNumber(double value)
{
    // NaN and infinities are written as 0, so the attribute still holds a number.
    if (!std::isfinite(value))
        return "0";
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    std::string text(buffer, error == std::errc() ? end : buffer);
    if (text.find('.') != std::string::npos) {
        // Trailing zeros are dropped, then a bare point: "1.50" becomes "1.5" and "2.00" becomes
        // "2".
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    // A small negative such as -0.001 prints "-0.00", trims to "-0", and is written "0".
    return text == "-0" ? "0" : text;
}

std::string xmlEscaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Works byte by byte; UTF-8 lead and continuation bytes never equal these ASCII signs, so
    // multibyte text passes through unchanged.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

SvgPainter::SvgPainter(PlotSize size, const std::string& title, const std::string& description)
{
    // Width and height double as the view box, so one user unit is one pixel.
    const std::string w = std::to_string(size.width);
    const std::string h = std::to_string(size.height);
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\">\n"
           "<title>" + xmlEscaped(title) + "</title>\n<desc>" + xmlEscaped(description) + "</desc>\n";
}

void SvgPainter::drawLine(PlotPoint from, PlotPoint to, const PlotPen& pen)
{
    out_ += "<line x1=\"" + svgNumber(from.x) + "\" y1=\"" + svgNumber(from.y) + "\" x2=\"" + svgNumber(to.x) +
            "\" y2=\"" + svgNumber(to.y) + "\"" + strokeOf(pen) + "/>\n";
}

void SvgPainter::drawPolyline(const std::vector<PlotPoint>& points, const PlotPen& pen)
{
    out_ += "<polyline fill=\"none\"" + strokeOf(pen) + " points=\"";
    for (std::size_t i = 0; i < points.size(); ++i)
        out_ += (i ? " " : "") + svgNumber(points[i].x) + "," + svgNumber(points[i].y);
    out_ += "\"/>\n";
}

void SvgPainter::fillRect(const PlotRect& rect, PlotColour colour)
{
    out_ += "<rect x=\"" + svgNumber(rect.x) + "\" y=\"" + svgNumber(rect.y) + "\" width=\"" + svgNumber(rect.w) +
            "\" height=\"" + svgNumber(rect.h) + "\" fill=\"" + colourText(colour) + "\"/>\n";
}

void SvgPainter::strokeRect(const PlotRect& rect, const PlotPen& pen)
{
    out_ += "<rect x=\"" + svgNumber(rect.x) + "\" y=\"" + svgNumber(rect.y) + "\" width=\"" + svgNumber(rect.w) +
            "\" height=\"" + svgNumber(rect.h) + "\" fill=\"none\"" + strokeOf(pen) + "/>\n";
}

void SvgPainter::drawCircle(PlotPoint centre, double radius, PlotColour fill, const std::optional<PlotPen>& ring)
{
    out_ += "<circle cx=\"" + svgNumber(centre.x) + "\" cy=\"" + svgNumber(centre.y) + "\" r=\"" + svgNumber(radius) +
            "\" fill=\"" + colourText(fill) + "\"" + (ring ? strokeOf(*ring) : std::string()) + "/>\n";
}

void SvgPainter::clipTo(const PlotRect& rect)
{
    // Closing any open group first keeps clip groups from nesting, so a new clip replaces the old
    // one rather than intersecting it.
    noClip();
    // Each clip gets a new id (clip1, clip2, …), so ids never repeat within one document.
    const std::string id = "clip" + std::to_string(++clips_);
    out_ += "<clipPath id=\"" + id + "\"><rect x=\"" + svgNumber(rect.x) + "\" y=\"" + svgNumber(rect.y) +
            "\" width=\"" + svgNumber(rect.w) + "\" height=\"" + svgNumber(rect.h) + "\"/></clipPath>\n<g clip-path=\"url(#" +
            id + ")\">\n";
    clipped_ = true;
}

void SvgPainter::noClip()
{
    if (clipped_)
        out_ += "</g>\n";
    clipped_ = false;
}

void SvgPainter::textElement(double x, double baseline, const char* anchor, const std::string& transform,
                             const std::string& text, const PlotFont& font, PlotColour colour)
{
    if (text.empty())
        return;
    // With a null anchor no text-anchor is written and SVG's default, start, applies.
    out_ += "<text x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(baseline) + "\"" + transform + " font-family=\"" +
            xmlEscaped(familyList(font.families)) + "\" font-size=\"" + std::to_string(font.pixelSize) + "\"" +
            (font.bold ? " font-weight=\"bold\"" : "") + " fill=\"" + colourText(colour) + "\"" +
            (anchor ? std::string(" text-anchor=\"") + anchor + "\"" : std::string()) + ">" + xmlEscaped(text) +
            "</text>\n";
}

void SvgPainter::drawText(const PlotRect& rect, TextAlign align, const std::string& text, const PlotFont& font,
                          PlotColour colour)
{
    const TextMetrics m = measure(text, font);
    // Centres the ascent-plus-descent box in the rectangle: top 10, height 20, ascent 9 and
    // descent 3 put the baseline at 10 + 4 + 9 = 23.
    const double baseline = rect.top() + (rect.height() - (m.ascent + m.descent)) / 2 + m.ascent;
    switch (align) {
    case TextAlign::Left: textElement(rect.left(), baseline, nullptr, "", text, font, colour); break;
    case TextAlign::Centre: textElement(rect.center().x, baseline, "middle", "", text, font, colour); break;
    case TextAlign::Right: textElement(rect.right(), baseline, "end", "", text, font, colour); break;
    }
}

void SvgPainter::drawTextUpwards(PlotPoint centre, const std::string& text, const PlotFont& font, PlotColour colour)
{
    const TextMetrics m = measure(text, font);
    // Before turning, the baseline sits (ascent − descent)/2 below the centre, so after the
    // rotation about that same point the text's box is centred on it.
    const double baseline = centre.y + (m.ascent - m.descent) / 2;
    const std::string transform =
        " transform=\"rotate(-90 " + svgNumber(centre.x) + " " + svgNumber(centre.y) + ")\"";
    textElement(centre.x, baseline, "middle", transform, text, font, colour);
}

TextMetrics SvgPainter::measure(const std::string& text, const PlotFont& font)
{
    long thousandths = 0;
    for (const char32_t c : codePoints(text))
        thousandths += advanceOf(c);
    const double size = font.pixelSize;
    // Two characters of 1000 thousandths each at 12 px measure 24 px; the ascent and descent scale
    // the same way.
    return {thousandths * size / 1000, fontwidths::Ascent * size / 1000, fontwidths::Descent * size / 1000};
}

std::string SvgPainter::finish()
{
    // Any open clip group is closed before the root element ends.
    noClip();
    out_ += "</svg>\n";
    // The buffer is moved out, so finish belongs after the last drawing call.
    return std::move(out_);
}
