/*
 * These are the shared drawing steps for a main line. bodyForm picks the form from the vertical
 * extent, and centredStart places either axis around PictureCentre. setBodyPen must run for the
 * same form before paintBody, and setOutlinePen must run before paintOutline.
 */
#include "stimulus/MainLine.h"

#include "canvas/TCanvas.h"
#include "stimulus/Parameters.h"

BodyForm bodyForm(std::int32_t spanY)
{
    // spanY 2 (a typed height of 1) stays thin, while spanY 3 (a height of 2) becomes a bar.
    return spanY > 2 ? BodyForm::Bar : BodyForm::Thin;
}

std::int32_t centredStart(std::int32_t span)
{
    // For span 151, 75.5 rounds to 76, so the start is 124. For span 2, half is 1, so the start is
    // 199.
    return wrap32(PictureCentre - roundHalfEven(static_cast<long double>(span) / 2));
}

void setBodyPen(TCanvas& canvas, BodyForm form, TColor fillColor)
{
    if (form == BodyForm::Bar) {
        canvas.Pen.setStyle(psClear);
        canvas.Brush.setColor(fillColor);
    } else {
        canvas.Pen.setStyle(psSolid);
        canvas.Pen.setWidth(1);
        canvas.Pen.setColor(fillColor);
    }
}

void paintBody(TCanvas& canvas, BodyForm form, std::int32_t x, std::int32_t y, std::int32_t spanX,
               std::int32_t spanY)
{
    // The end is summed in 64 bits, so a huge span wraps through wrap32 instead of overflowing a
    // signed 32-bit add.
    const std::int64_t endX = std::int64_t{x} + spanX;
    if (form == BodyForm::Bar) {
        canvas.Rectangle(x, y, wrap32(endX), wrap32(std::int64_t{y} + spanY));
    } else {
        canvas.MoveTo(x, y);
        canvas.LineTo(wrap32(endX - 1), y);
    }
}

void setOutlinePen(TCanvas& canvas, std::int32_t frameWidth, TColor frameColor)
{
    canvas.Pen.setStyle(psSolid);
    canvas.Pen.setColor(frameColor);
    canvas.Pen.setWidth(frameWidth);
}

void paintOutline(TCanvas& canvas, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    canvas.MoveTo(left, top);
    canvas.LineTo(right, top);
    canvas.LineTo(right, bottom);
    canvas.LineTo(left, bottom);
    canvas.LineTo(left, top);
}
