#pragma once
// The drawing surface of a TBitmap, with the raster rules the stimuli rely on:
//  - LineTo with a solid pen of width 1 paints from the current position towards the
//    target, the start pixel included and the target left out; a zero-length line paints
//    nothing. A wider solid pen paints a stroke of that width centred on the segment,
//    with rounded ends. A clear pen paints nothing. The current position always moves.
//  - Rectangle with a clear pen fills columns x1 … x2 - 2 and rows y1 … y2 - 2 with the
//    brush, corners in reverse order put in order first.
//  - FillRect fills columns Left … Right - 1 and rows Top … Bottom - 1 with the brush.
//  - Everything outside the picture is dropped; the pixels inside are the same as on an
//    unbounded canvas, and the cost of a call is bounded by the picture, not by the
//    length of the segment.
#include <cstdint>
#include <string>
#include <vector>

#include "canvas/Graphics.h"

class TBitmap;

// Tests attach one of these to see every call a drawing makes, as text such as
// "MoveTo(124,199)", "Pen.Width=1" or "Rectangle(124,197,275,203)".
using CanvasLog = std::vector<std::string>;

class TPen {
public:
    TPenStyle Style() const { return style_; }
    std::int32_t Width() const { return width_; }
    TColor Color() const { return color_; }

    void setStyle(TPenStyle style);
    void setWidth(std::int32_t width); // a negative width is ignored
    void setColor(TColor color);

private:
    friend class TCanvas;
    TPenStyle style_ = psSolid;
    std::int32_t width_ = 1;
    TColor color_ = clBlack;
    CanvasLog* log_ = nullptr;
};

class TBrush {
public:
    TColor Color() const { return color_; }
    void setColor(TColor color);

private:
    friend class TCanvas;
    TColor color_ = clWhite;
    CanvasLog* log_ = nullptr;
};

struct TPoint {
    std::int32_t X, Y;
    bool operator==(const TPoint&) const = default;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap);

    TPen Pen;
    TBrush Brush;

    void MoveTo(std::int32_t x, std::int32_t y);
    void LineTo(std::int32_t x, std::int32_t y);
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    void FillRect(const TRect& rect);

    TPoint PenPos() const { return penPos_; }

    // Starts (or, with nullptr, stops) recording the calls into log.
    void setRecorder(CanvasLog* log);
    void recordPixelFormat(TPixelFormat format);

private:
    TBitmap& bitmap_;
    TPoint penPos_{0, 0};
    CanvasLog* log_ = nullptr;
};
