/*
 * Draws the comparison bar. drawComparisonBar clears the picture to white, converts the boxes, and
 * takes the bar's corners from barGeometry. It then paints the body and, only for a frame width of
 * at least 1, the outline, using the shared main-line helpers.
 */
#include "stimulus/ComparisonBar.h"

#include "canvas/TBitmap.h"
#include "canvas/TCanvas.h"
#include "stimulus/MainLine.h"
#include "stimulus/TestFigure.h"

BarGeometry barGeometry(const ComparisonParameters& p)
{
    BarGeometry g{};
    g.leftX = centredStart(p.spanX);
    g.topY = centredStart(p.spanY);
    // The last column is leftX + length - 1. With the default length 150, spanX is 151, leftX is
    // 200 - 76 = 124 and rightX is 124 + 149 = 273.
    g.rightX = wrap32(std::int64_t{g.leftX} + p.spanX - 2);
    g.bottomY = wrap32(std::int64_t{g.topY} + p.spanY - 2);
    return g;
}

void drawComparisonBar(TBitmap& comparisonPicture, const StimulusBoxes& texts)
{
    clearPicture(comparisonPicture);
    const ComparisonParameters p = readComparisonParameters(texts);
    const BarGeometry g = barGeometry(p);
    TCanvas& canvas = comparisonPicture.Canvas();
    const BodyForm form = bodyForm(p.spanY);
    setBodyPen(canvas, form, p.fillColor);
    paintBody(canvas, form, g.leftX, g.topY, p.spanX, p.spanY);
    if (p.frameWidth >= 1) {
        setOutlinePen(canvas, p.frameWidth, p.frameColor);
        paintOutline(canvas, g.leftX, g.topY, g.rightX, g.bottomY);
    }
    comparisonPicture.setPixelFormat(pf24bit);
}
