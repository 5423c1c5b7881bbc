#pragma once
// The body and outline of a main line, shared by the test figure and the comparison bar.
// Extents are one larger than the typed sizes (spanX = length + 1, spanY = height + 1).
#include <cstdint>

#include "canvas/Graphics.h"

class TCanvas;

constexpr std::int32_t PictureCentre = 200;

// A line at most one pixel high is drawn as a one-pixel line; anything higher as a
// filled rectangle.
enum class BodyForm { Thin, Bar };

BodyForm bodyForm(std::int32_t spanY);

// First column (or row) of a main line centred on PictureCentre:
// 200 - roundHalfEven(span / 2).
std::int32_t centredStart(std::int32_t span);

// Bar form: a clear pen and the fill brush. Thin form: a solid pen of width 1 in the fill colour.
void setBodyPen(TCanvas& canvas, BodyForm form, TColor fillColor);

// The body whose first pixel is (x, y): Rectangle(x, y, x + spanX, y + spanY) in the
// bar form, MoveTo(x, y) and LineTo(x + spanX - 1, y) in the thin form.
void paintBody(TCanvas& canvas, BodyForm form, std::int32_t x, std::int32_t y, std::int32_t spanX,
               std::int32_t spanY);

// A solid pen of the frame colour and width; callers draw outlines only for width >= 1.
void setOutlinePen(TCanvas& canvas, std::int32_t frameWidth, TColor frameColor);

// The closed path through the centres of the four corner pixels, clockwise from the top left.
void paintOutline(TCanvas& canvas, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
