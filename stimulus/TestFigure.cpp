#include "stimulus/TestFigure.h"

#include <cmath>

#include "canvas/TBitmap.h"
#include "canvas/TCanvas.h"
#include "stimulus/MainLine.h"

namespace {

// π to the 64 mantissa bits of extended precision.
constexpr long double Pi = 3.1415926535897932385L;

std::int32_t finDegrees(const TestFigureParameters& p)
{
    return p.kind == fkInward ? wrap32(180 - std::int64_t{p.finAngle}) : p.finAngle;
}

std::int32_t finReach(std::int32_t finLength, long double trigValue)
{
    return wrap32(roundHalfEven(finLength * trigValue));
}

// Two fins from one end of a main line, from its top and bottom rows; a positive dx
// points them to the left of the end.
void endFins(TCanvas& canvas, std::int32_t x, std::int32_t top, std::int32_t bottom, std::int64_t dx,
             std::int32_t dy)
{
    canvas.MoveTo(x, top);
    canvas.LineTo(wrap32(x - dx), wrap32(std::int64_t{top} - dy));
    canvas.MoveTo(x, bottom);
    canvas.LineTo(wrap32(x - dx), wrap32(std::int64_t{bottom} + dy));
}

// The four fins of a main line from left to right: left end, then right end mirrored.
void lineFins(TCanvas& canvas, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
              std::int64_t dx, std::int32_t dy)
{
    endFins(canvas, left, top, bottom, dx, dy);
    endFins(canvas, right, top, bottom, -dx, dy);
}

std::int32_t shifted(std::int32_t value, std::int64_t by)
{
    return wrap32(value + by);
}

} // namespace

FigureGeometry figureGeometry(const TestFigureParameters& p)
{
    FigureGeometry g{};
    g.topY = centredStart(p.spanY);
    g.bottomY = wrap32(std::int64_t{g.topY} + p.spanY - 2);
    g.halfGap = p.halfGap;
    g.shiftX = wrap32(roundHalfEven(static_cast<long double>(p.finLength) / 2));
    if (p.kind == fkBrentano) {
        g.leftX = wrap32(std::int64_t{PictureCentre} - p.spanX + g.shiftX);
        g.midX = wrap32(std::int64_t{g.leftX} + p.spanX - 2);
        g.farX = wrap32(std::int64_t{g.leftX} + 2 * std::int64_t{p.spanX} - 2);
        g.rightX = g.midX;
    } else {
        g.leftX = centredStart(p.spanX);
        g.rightX = wrap32(std::int64_t{g.leftX} + p.spanX - 2);
        g.midX = g.rightX;
        g.farX = g.rightX;
    }
    const long double radians = finDegrees(p) * Pi / 180;
    g.finDX = finReach(p.finLength, std::cos(radians));
    g.finDY = finReach(p.finLength, std::sin(radians));
    return g;
}

namespace {

// Where one main line lies: its body starts at (bodyX, top) with the horizontal extent
// bodySpanX, and its outline runs round left … right, top … bottom.
struct MainLinePlace {
    std::int32_t bodyX, bodySpanX;
    std::int32_t left, top, right, bottom;
};

struct MainLines {
    MainLinePlace line[2];
    int count;
};

MainLines mainLines(const TestFigureParameters& p, const FigureGeometry& g, BodyForm form)
{
    switch (p.kind) {
    case fkPair: {
        const std::int64_t gap = g.halfGap;
        return {{{g.leftX, p.spanX, g.leftX, shifted(g.topY, -gap), g.rightX, shifted(g.bottomY, -gap)},
                 {g.leftX, p.spanX, g.leftX, shifted(g.topY, gap), g.rightX, shifted(g.bottomY, gap)}},
                2};
    }
    case fkBrentano: {
        // The right half's body starts on the column after the middle vertex; as a
        // one-pixel line it runs on to the right end vertex itself.
        const std::int32_t rightStart = shifted(g.leftX, std::int64_t{p.spanX} - 1);
        const std::int32_t rightSpan = form == BodyForm::Thin ? shifted(p.spanX, 1) : p.spanX;
        return {{{g.leftX, p.spanX, g.leftX, g.topY, g.midX, g.bottomY},
                 {rightStart, rightSpan, g.midX, g.topY, g.farX, g.bottomY}},
                2};
    }
    default:
        return {{{g.leftX, p.spanX, g.leftX, g.topY, g.rightX, g.bottomY}}, 1};
    }
}

} // namespace

void drawFigure(TCanvas& canvas, const TestFigureParameters& p)
{
    if (p.kind < fkInward || p.kind > fkBrentano)
        return;
    const FigureGeometry g = figureGeometry(p);
    const BodyForm form = bodyForm(p.spanY);
    const MainLines lines = mainLines(p, g, form);

    // Bodies, in the fill grey.
    setBodyPen(canvas, BodyForm::Bar, p.fillColor);
    if (form == BodyForm::Thin)
        setBodyPen(canvas, BodyForm::Thin, p.fillColor);
    for (int i = 0; i < lines.count; ++i)
        paintBody(canvas, form, lines.line[i].bodyX, lines.line[i].top, lines.line[i].bodySpanX, p.spanY);

    // Fins, in the fin grey; a width below 1 strokes them with a clear pen.
    canvas.Pen.setStyle(psSolid);
    canvas.Pen.setColor(p.finColor);
    canvas.Pen.setWidth(p.finWidth);
    if (p.finWidth <= 0)
        canvas.Pen.setStyle(psClear);
    const MainLinePlace& first = lines.line[0];
    switch (p.kind) {
    case fkPair: {
        // The upper figure's fins point outward, the lower one's inward.
        const MainLinePlace& second = lines.line[1];
        lineFins(canvas, first.left, first.top, first.right, first.bottom, g.finDX, g.finDY);
        lineFins(canvas, second.left, second.top, second.right, second.bottom, -std::int64_t{g.finDX}, g.finDY);
        break;
    }
    case fkBrentano:
        lineFins(canvas, g.leftX, g.topY, g.midX, g.bottomY, g.finDX, g.finDY);
        endFins(canvas, g.farX, g.topY, g.bottomY, g.finDX, g.finDY);
        break;
    default:
        lineFins(canvas, first.left, first.top, first.right, first.bottom, g.finDX, g.finDY);
    }

    // Outlines, in the frame grey, over the outermost pixels of each body.
    if (p.frameWidth < 1)
        return;
    setOutlinePen(canvas, p.frameWidth, p.frameColor);
    for (int i = 0; i < lines.count; ++i)
        paintOutline(canvas, lines.line[i].left, lines.line[i].top, lines.line[i].right, lines.line[i].bottom);
}

void clearPicture(TBitmap& picture)
{
    picture.Canvas().Brush.setColor(clWhite);
    picture.Canvas().FillRect({0, 0, TBitmap::Width, TBitmap::Height});
}

void drawTestFigure(TBitmap& testPicture, TBitmap& comparisonPicture, const StimulusBoxes& texts,
                    std::int32_t kind)
{
    clearPicture(comparisonPicture);
    clearPicture(testPicture);
    const TestFigureParameters p = readTestParameters(texts, kind);
    drawFigure(testPicture.Canvas(), p);
    testPicture.setPixelFormat(pf24bit);
}
