/*
 * Implements the canvas. Pen and brush setters store their value and, when a recorder is attached,
 * append a text line. Each drawing call records itself first, then hands the work to the raster
 * primitives using the current pen and brush. penPos_ links MoveTo to the following LineTo.
 * Rectangle builds its frame from MoveTo and LineTo with the log detached.
 */
#include "canvas/TCanvas.h"

#include <algorithm>

#include "canvas/Raster.h"
#include "canvas/TBitmap.h"

namespace {

// Builds "name(a,b,...)" from decimal arguments with no spaces: ("MoveTo", {124,199}) gives
// "MoveTo(124,199)".
std::string call(const char* name, std::initializer_list<std::int64_t> args)
{
    std::string text = name;
    text += '(';
    bool first = true;
    for (auto a : args) {
        if (!first)
            text += ',';
        text += std::to_string(a);
        first = false;
    }
    return text + ')';
}

// The text is made only when a recorder is attached: drawing without one formats nothing.
template <typename MakeText>
void record(CanvasLog* log, MakeText&& makeText)
{
    if (log)
        log->push_back(makeText());
}

} // namespace

void TPen::setStyle(TPenStyle style)
{
    style_ = style;
    record(log_, [&] { return std::string(style == psSolid ? "Pen.Style=psSolid" : "Pen.Style=psClear"); });
}

void TPen::setWidth(std::int32_t width)
{
    // A negative width is still recorded as asked, then left unapplied.
    record(log_, [&] { return "Pen.Width=" + std::to_string(width); });
    if (width >= 0)
        width_ = width;
}

void TPen::setColor(TColor color)
{
    color_ = color;
    record(log_, [&] { return "Pen.Color=" + std::to_string(color); });
}

void TBrush::setColor(TColor color)
{
    color_ = color;
    record(log_, [&] { return "Brush.Color=" + std::to_string(color); });
}

TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

// Pen and brush get the same log, so their setters append to the one vector.
void TCanvas::setRecorder(CanvasLog* log)
{
    log_ = log;
    Pen.log_ = log;
    Brush.log_ = log;
}

void TCanvas::recordPixelFormat(TPixelFormat format)
{
    record(log_, [&] { return std::string(format == pf24bit ? "PixelFormat=pf24bit" : "PixelFormat=pfDevice"); });
}

void TCanvas::MoveTo(std::int32_t x, std::int32_t y)
{
    record(log_, [&] { return call("MoveTo", {x, y}); });
    penPos_ = {x, y};
}

void TCanvas::LineTo(std::int32_t x, std::int32_t y)
{
    record(log_, [&] { return call("LineTo", {x, y}); });
    if (Pen.Style() == psSolid) {
        // Width 0 also takes the thin path.
        if (Pen.Width() <= 1)
            rasterThinLine(bitmap_, penPos_.X, penPos_.Y, x, y, Pen.Color());
        else
            rasterWideLine(bitmap_, penPos_.X, penPos_.Y, x, y, Pen.Width(), Pen.Color());
    }
    // The position moves even when the pen is clear and nothing is painted.
    penPos_ = {x, y};
}

void TCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    record(log_, [&] { return call("Rectangle", {x1, y1, x2, y2}); });
    // The corners are ordered and widened to 64 bits, so right - 1 and bottom - 1 cannot overflow
    // at the int32 minimum.
    const std::int64_t left = std::min(x1, x2), right = std::max(x1, x2);
    const std::int64_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (Pen.Style() == psClear) {
        // Without a pen the filled area loses the last column and the last row.
        rasterFill(bitmap_, left, top, right - 1, bottom - 1, Brush.Color());
        return;
    }
    // With a pen: the brush fills inside the bounds, then the pen frames them.
    rasterFill(bitmap_, left, top, right, bottom, Brush.Color());
    // A zero-width or zero-height rectangle gets no frame; the fill before it painted nothing
    // either.
    if (right - left < 1 || bottom - top < 1)
        return;
    const auto l = static_cast<std::int32_t>(left), t = static_cast<std::int32_t>(top);
    // The frame runs on the last column and the last row inside the bounds. For
    // Rectangle(124,197,275,203), columns 124 and 274 and rows 197 and 202 are framed. Each LineTo
    // leaves its end out, but the next side starts on that pixel, and the first side has already
    // painted (l, t), so the frame closes.
    const auto r = static_cast<std::int32_t>(right - 1), b = static_cast<std::int32_t>(bottom - 1);
    const TPoint saved = penPos_;
    CanvasLog* const log = log_;
    log_ = nullptr; // one recorded call, not five
    MoveTo(l, t);
    LineTo(r, t);
    LineTo(r, b);
    LineTo(l, b);
    LineTo(l, t);
    log_ = log;
    // Rectangle leaves PenPos as it found it, even though the frame moved it.
    penPos_ = saved;
}

void TCanvas::FillRect(const TRect& rect)
{
    record(log_, [&] { return call("FillRect", {rect.Left, rect.Top, rect.Right, rect.Bottom}); });
    // Coordinates outside the picture are clipped by rasterFill.
    rasterFill(bitmap_, rect.Left, rect.Top, rect.Right, rect.Bottom, Brush.Color());
}
