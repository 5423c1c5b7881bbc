#include "plotwin/GdiplusPainter.h"

#include <memory>

#include "platform/WideText.h"
#include "plotwin/WindowsUiFont.h"

namespace {

Gdiplus::Color gdiplusColour(PlotColour colour)
{
    return Gdiplus::Color(255, BYTE(colour.r), BYTE(colour.g), BYTE(colour.b));
}

Gdiplus::PointF gdiplusPoint(PlotPoint p)
{
    return {Gdiplus::REAL(p.x), Gdiplus::REAL(p.y)};
}

Gdiplus::RectF gdiplusRect(const PlotRect& rect)
{
    return {Gdiplus::REAL(rect.x), Gdiplus::REAL(rect.y), Gdiplus::REAL(rect.w), Gdiplus::REAL(rect.h)};
}

// QPen's defaults and its dashes: square caps and bevelled joins, round ones where asked;
// dashes of four widths and gaps of two. Qt puts the square caps on every dash, so each is
// half a width longer at both ends: five widths and a gap of one, begun half a width before
// the line's start.
std::unique_ptr<Gdiplus::Pen> gdiplusPen(const PlotPen& pen)
{
    auto p = std::make_unique<Gdiplus::Pen>(gdiplusColour(pen.colour), Gdiplus::REAL(pen.width));
    if (pen.round) {
        p->SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        p->SetLineJoin(Gdiplus::LineJoinRound);
    } else {
        p->SetLineCap(Gdiplus::LineCapSquare, Gdiplus::LineCapSquare, Gdiplus::DashCapFlat);
        p->SetLineJoin(Gdiplus::LineJoinBevel);
    }
    if (pen.dashed) {
        const Gdiplus::REAL dashes[] = {5, 1};
        p->SetDashPattern(dashes, 2);
        p->SetDashOffset(0.5f);
    }
    return p;
}

// The font at the PlotFont's pixel size and weight; GDI+'s sans-serif where the UI font
// cannot be made (a system without Japanese fonts).
std::unique_ptr<Gdiplus::Font> gdiplusFont(const PlotFont& font)
{
    const INT style = font.bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
    auto f = std::make_unique<Gdiplus::Font>(windowsUiFontFamily(), Gdiplus::REAL(font.pixelSize), style,
                                             Gdiplus::UnitPixel);
    if (f->GetLastStatus() != Gdiplus::Ok)
        f = std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), Gdiplus::REAL(font.pixelSize),
                                            style, Gdiplus::UnitPixel);
    return f;
}

// The font's ascent and descent in pixels, from its family's design units.
void fontHeights(const Gdiplus::Font& font, double& ascent, double& descent)
{
    Gdiplus::FontFamily family;
    font.GetFamily(&family);
    const INT style = font.GetStyle();
    const double em = family.GetEmHeight(style);
    const double size = font.GetSize();
    ascent = em > 0 ? size * family.GetCellAscent(style) / em : size;
    descent = em > 0 ? size * family.GetCellDescent(style) / em : 0;
}

// Text set as it is designed, without the padding GDI+ adds by default, its spaces counted
// at the end too (as Qt measures them).
std::unique_ptr<Gdiplus::StringFormat> typographicFormat()
{
    auto format = std::unique_ptr<Gdiplus::StringFormat>(Gdiplus::StringFormat::GenericTypographic()->Clone());
    format->SetFormatFlags(format->GetFormatFlags() | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                           Gdiplus::StringFormatFlagsNoWrap);
    return format;
}

double textWidth(Gdiplus::Graphics& graphics, const std::wstring& text, const Gdiplus::Font& font)
{
    if (text.empty())
        return 0;
    const auto format = typographicFormat();
    Gdiplus::RectF box;
    graphics.MeasureString(text.c_str(), INT(text.size()), &font, Gdiplus::PointF(0, 0), format.get(), &box);
    return box.Width;
}

} // namespace

GdiplusPainter::GdiplusPainter(Gdiplus::Graphics& graphics) : graphics_(graphics), state_(graphics.Save())
{
    graphics_.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // A pixel covers the square from its coordinates to the next ones, as in Qt: a line of
    // width one at x = 10.5 fills one column.
    graphics_.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics_.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    graphics_.SetPageUnit(Gdiplus::UnitPixel);
}

GdiplusPainter::~GdiplusPainter()
{
    graphics_.Restore(state_);
}

void GdiplusPainter::drawLine(PlotPoint from, PlotPoint to, const PlotPen& pen)
{
    graphics_.DrawLine(gdiplusPen(pen).get(), gdiplusPoint(from), gdiplusPoint(to));
}

void GdiplusPainter::drawPolyline(const std::vector<PlotPoint>& points, const PlotPen& pen)
{
    if (points.size() < 2)
        return;
    std::vector<Gdiplus::PointF> line;
    line.reserve(points.size());
    for (const PlotPoint& p : points)
        line.push_back(gdiplusPoint(p));
    graphics_.DrawLines(gdiplusPen(pen).get(), line.data(), INT(line.size()));
}

void GdiplusPainter::fillRect(const PlotRect& rect, PlotColour colour)
{
    const Gdiplus::SolidBrush brush(gdiplusColour(colour));
    graphics_.FillRectangle(&brush, gdiplusRect(rect));
}

void GdiplusPainter::strokeRect(const PlotRect& rect, const PlotPen& pen)
{
    graphics_.DrawRectangle(gdiplusPen(pen).get(), gdiplusRect(rect));
}

void GdiplusPainter::drawCircle(PlotPoint centre, double radius, PlotColour fill, const std::optional<PlotPen>& ring)
{
    const Gdiplus::RectF box(Gdiplus::REAL(centre.x - radius), Gdiplus::REAL(centre.y - radius),
                             Gdiplus::REAL(2 * radius), Gdiplus::REAL(2 * radius));
    const Gdiplus::SolidBrush brush(gdiplusColour(fill));
    graphics_.FillEllipse(&brush, box);
    if (ring)
        graphics_.DrawEllipse(gdiplusPen(*ring).get(), box);
}

void GdiplusPainter::clipTo(const PlotRect& rect)
{
    graphics_.SetClip(gdiplusRect(rect), Gdiplus::CombineModeReplace);
}

void GdiplusPainter::noClip()
{
    graphics_.ResetClip();
}

void GdiplusPainter::drawTextAt(const SetText& text, PlotColour colour, double left, double top)
{
    if (text.text.empty())
        return;
    const auto format = typographicFormat();
    const Gdiplus::SolidBrush brush(gdiplusColour(colour));
    // GDI+ sets the line's top, the ascent above the baseline, at the point.
    graphics_.DrawString(text.text.c_str(), INT(text.text.size()), text.font.get(),
                         Gdiplus::PointF(Gdiplus::REAL(left), Gdiplus::REAL(top)), format.get(), &brush);
}

GdiplusPainter::SetText GdiplusPainter::setText(const std::string& text, const PlotFont& font)
{
    SetText set;
    set.text = wideFromUtf8(text);
    set.font = gdiplusFont(font);
    fontHeights(*set.font, set.ascent, set.descent);
    set.width = textWidth(graphics_, set.text, *set.font);
    return set;
}

void GdiplusPainter::drawText(const PlotRect& rect, TextAlign align, const std::string& text, const PlotFont& font,
                              PlotColour colour)
{
    const SetText set = setText(text, font);
    double left = rect.x;
    if (align == TextAlign::Centre)
        left = rect.x + (rect.w - set.width) / 2;
    else if (align == TextAlign::Right)
        left = rect.x + rect.w - set.width;
    // Up and down centred on the font's height, as Qt::AlignVCenter does.
    const double height = set.ascent + set.descent;
    const double top = rect.y + (rect.h - height) / 2;
    // A text larger than its rectangle is cut at its edges, as QPainter cuts it.
    const bool overflows =
        left < rect.x || left + set.width > rect.x + rect.w || top < rect.y || top + height > rect.y + rect.h;
    const Gdiplus::GraphicsState unclipped = graphics_.Save();
    if (overflows)
        graphics_.SetClip(gdiplusRect(rect), Gdiplus::CombineModeIntersect);
    drawTextAt(set, colour, left, top);
    graphics_.Restore(unclipped);
}

void GdiplusPainter::drawTextUpwards(PlotPoint centre, const std::string& text, const PlotFont& font,
                                     PlotColour colour)
{
    const SetText set = setText(text, font);
    const Gdiplus::GraphicsState turned = graphics_.Save();
    graphics_.TranslateTransform(Gdiplus::REAL(centre.x), Gdiplus::REAL(centre.y));
    graphics_.RotateTransform(-90);
    drawTextAt(set, colour, -set.width / 2, -(set.ascent + set.descent) / 2);
    graphics_.Restore(turned);
}

TextMetrics GdiplusPainter::measure(const std::string& text, const PlotFont& font)
{
    const SetText set = setText(text, font);
    return {set.width, set.ascent, set.descent};
}
