#pragma once
// The comparison stimulus: a plain horizontal bar at the centre of the comparison picture.
#include "stimulus/Parameters.h"

#include <cstdint>

class TBitmap;

// First and last column and row of the bar's body.
struct BarGeometry {
    std::int32_t leftX, topY, rightX, bottomY;
};

BarGeometry barGeometry(const ComparisonParameters& p);

// Clears the picture, reads the boxes (raising EConvertError at the first bad text box,
// leaving the picture white), draws the bar and switches the picture to 24 bits per pixel.
void drawComparisonBar(TBitmap& comparisonPicture, const StimulusBoxes& texts);
