#pragma once
// The test stimulus: a Müller-Lyer figure in one of four kinds on the test picture.
#include <cstdint>

#include "stimulus/Parameters.h"

class TBitmap;
class TCanvas;

// Clears the comparison picture and the test picture to white, reads the boxes (raising
// EConvertError at the first bad one, leaving both pictures white), draws the figure of
// the given kind (a kind outside 0 … 3 draws nothing) and switches the test picture to
// 24 bits per pixel.
void drawTestFigure(TBitmap& testPicture, TBitmap& comparisonPicture, const StimulusBoxes& texts,
                    std::int32_t kind);

// The derived positions of a figure. For fkBrentano leftX is the left end of the left
// half, midX the shared middle vertex and farX the right end; the other kinds use
// leftX … rightX. finDX and finDY are the reach of a fin, rounded half to even from
// extended precision.
struct FigureGeometry {
    std::int32_t leftX, topY, rightX, bottomY;
    std::int32_t halfGap, shiftX, midX, farX;
    std::int32_t finDX, finDY;
};

FigureGeometry figureGeometry(const TestFigureParameters& p);

// The figure alone, from converted parameters, onto a canvas.
void drawFigure(TCanvas& canvas, const TestFigureParameters& p);

// Fills the whole picture with white, without an outline.
void clearPicture(TBitmap& picture);
