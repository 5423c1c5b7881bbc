#pragma once
// One judgment of the observer with everything needed to analyse it later: who, which
// series and trial, when, the test figure and the comparison bar as they were on screen,
// the answer and how long it took.
#include <cstdint>
#include <string>

// The test figure as it was last drawn: the kind and the ten values as the drawing
// converted them.
struct FigureValues {
    std::int32_t kind = 0;
    std::int32_t lineLength = 0;
    std::int32_t lineWidth = 0;
    std::int32_t frameGray = 0;
    std::int32_t fillGray = 0;
    std::int32_t frameWidth = 0;
    std::int32_t finWidth = 0;
    std::int32_t finGray = 0;
    std::int32_t finLength = 0;
    std::int32_t finAngle = 0;
    std::int32_t pairGap = 0;

    friend bool operator==(const FigureValues&, const FigureValues&) = default;
    friend auto operator<=>(const FigureValues&, const FigureValues&) = default;
};

struct Judgment {
    std::string session;  // unique to one run of the program
    std::string observer; // may be empty
    std::int32_t series = 0; // 1, 2, … within the run
    std::int32_t trial = 0;  // 1 … 11 within the series
    std::string time;        // local ISO 8601 with milliseconds and offset
    FigureValues figure;
    std::int32_t compLength = 0; // the comparison bar as it was last drawn
    std::int32_t compHeight = 0;
    bool longer = false; // "大" (numeric-keypad 8) when true, "小" otherwise
    double rtMs = 0;     // from the level's picture reaching the display to the key press

    friend bool operator==(const Judgment&, const Judgment&) = default;
};
