#pragma once
// The stimulus parameters: the texts of the window's boxes, and the values a drawing
// converts them to, in the drawing's own read order.
#include <cstdint>
#include <string>

#include "canvas/Graphics.h"

// A brightness as typed: 0 is black, 255 white; not tested against that range.
using GrayLevel = std::int32_t;

// level × 0x010101 as a signed 32-bit product that wraps around on overflow.
TColor grayColor(GrayLevel level);

enum FigureKind : std::int32_t { fkInward = 0, fkOutward = 1, fkPair = 2, fkBrentano = 3 };

// Nearest integer, an exact half going to the even neighbour (75.5 → 76, 76.5 → 76).
std::int64_t roundHalfEven(long double value);

// Two's-complement wrap of a wider integer into 32 bits, as the drawings' integer
// arithmetic does on overflow.
std::int32_t wrap32(std::int64_t value);

// The texts of the parameter boxes, with the window's defaults. Each drawing converts
// the ones it reads, at the moment it runs.
struct StimulusBoxes {
    std::string lineLength = "150";
    std::string lineWidth = "1";
    std::string frameGray = "0";
    std::string fillGray = "255";
    std::string finGray = "0";
    std::string frameWidth = "1";
    std::string finWidth = "1";
    std::string finLength = "50";
    std::string finAngle = "30";
    std::string pairGap = "150";
    std::string compLength = "150"; // a spin box: a text that is not an integer reads as 0
    std::string compHeight = "1";   // a spin box too
};

struct TestFigureParameters {
    std::int32_t spanX = 0; // lineLength + 1
    std::int32_t spanY = 0; // lineWidth + 1
    TColor frameColor = 0;
    TColor fillColor = 0;
    TColor finColor = 0;
    std::int32_t frameWidth = 0;
    std::int32_t finWidth = 0;
    std::int32_t finLength = 0;
    std::int32_t finAngle = 0;
    std::int32_t halfGap = 0; // roundHalfEven(pairGap / 2)
    std::int32_t kind = fkInward;
};

// Converts the boxes in the test drawing's order (lineLength, lineWidth, frameGray,
// fillGray, finGray, frameWidth, finWidth, finLength, finAngle, pairGap), then takes the
// kind. The first text that is not an integer raises; nothing after it is converted.
TestFigureParameters readTestParameters(const StimulusBoxes& texts, std::int32_t kind);

struct ComparisonParameters {
    std::int32_t spanX = 0; // compLength + 1
    std::int32_t spanY = 0; // compHeight + 1
    TColor frameColor = 0;
    TColor fillColor = 0;
    std::int32_t frameWidth = 0;
};

// Reads the spin values (never failing), then converts frameGray, fillGray, finGray,
// frameWidth, finWidth, finLength and finAngle in that order; the four fin values are
// checked and dropped. The first text that is not an integer raises.
ComparisonParameters readComparisonParameters(const StimulusBoxes& texts);
