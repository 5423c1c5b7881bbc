#pragma once
// The boxes each drawing reads, in its read order, for tests that go through them all.
#include <string>
#include <vector>

#include "stimulus/Parameters.h"

struct Box {
    const char* name;
    std::string StimulusBoxes::*text;
};

inline const std::vector<Box>& testFigureBoxes()
{
    static const std::vector<Box> boxes{
        {"lineLength", &StimulusBoxes::lineLength}, {"lineWidth", &StimulusBoxes::lineWidth},
        {"frameGray", &StimulusBoxes::frameGray},   {"fillGray", &StimulusBoxes::fillGray},
        {"finGray", &StimulusBoxes::finGray},       {"frameWidth", &StimulusBoxes::frameWidth},
        {"finWidth", &StimulusBoxes::finWidth},     {"finLength", &StimulusBoxes::finLength},
        {"finAngle", &StimulusBoxes::finAngle},     {"pairGap", &StimulusBoxes::pairGap}};
    return boxes;
}

// The two spin boxes come first; they never fail. The seven text boxes follow.
inline const std::vector<Box>& comparisonBoxes()
{
    static const std::vector<Box> boxes{
        {"compLength", &StimulusBoxes::compLength}, {"compHeight", &StimulusBoxes::compHeight},
        {"frameGray", &StimulusBoxes::frameGray},   {"fillGray", &StimulusBoxes::fillGray},
        {"finGray", &StimulusBoxes::finGray},       {"frameWidth", &StimulusBoxes::frameWidth},
        {"finWidth", &StimulusBoxes::finWidth},     {"finLength", &StimulusBoxes::finLength},
        {"finAngle", &StimulusBoxes::finAngle}};
    return boxes;
}

constexpr int SpinBoxCount = 2;
