#pragma once
// The stimulus values a judgment is recorded with, read from the boxes as the drawings
// convert them.
#include <cstdint>

#include "results/Judgment.h"
#include "stimulus/Parameters.h"

// The figure kind and the ten test figure values. Call it after a test drawing succeeded:
// every box it reads then holds an integer.
FigureValues shownFigure(const StimulusBoxes& boxes, std::int32_t kind);

struct ShownComparison {
    std::int32_t compLength = 0;
    std::int32_t compHeight = 0;
};

// The two spin values, read as the comparison drawing reads them.
ShownComparison shownComparison(const StimulusBoxes& boxes);
