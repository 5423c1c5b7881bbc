#pragma once
// One series of the method of constant stimuli: the eleven comparison levels of the result
// grid in a fresh random order, a judgment per level, and the Next trial, Start and Stop
// steps with the buttons and focus they leave.
#include <array>
#include <cstdint>
#include <string>

#include "runtime/VirtualKeys.h"
#include "series/SeriesControls.h"

constexpr int LevelCount = 11;

// Grid layout: row 0 holds the levels, row 1 the judgments; column 0 is the label column,
// level index k lives in column k + 1.
constexpr int LevelRow = 0;
constexpr int JudgmentRow = 1;
constexpr int LabelColumn = 0;

inline const std::string JudgmentLonger = "大";  // numeric-keypad 8
inline const std::string JudgmentShorter = "小"; // numeric-keypad 2
inline const std::string JudgmentLabel = "判断";

class TrialSeries {
public:
    using Order = std::array<std::int32_t, LevelCount>;

    explicit TrialSeries(SeriesControls& controls) : controls_(controls) {}

    // Start-up labelling: "判断" in column 0 of row 1, the levels "100" … "200" in row 0.
    void labelGrid();

    // Draws a new order (a permutation of 0 … 10) and empties the judgment cells.
    void setorder();

    // Next trial: a new order, an empty judgment row, the first level in the comparison
    // box, the test drawing; then Start enabled, Next trial disabled, the focus on Start.
    void nextTrial();

    // Start: Start disabled, Stop enabled, the stimulus fixed, the comparison bar drawn, the
    // focus on the response button.
    void start();

    // Stop: Stop disabled, Next trial enabled and focused, the stimulus free again.
    void stop();

    // A key pressed on the response button: numeric-keypad 8 records "大", numeric-keypad 2
    // records "小" under the level shown, then the next level is shown, or, after the
    // eleventh judgment, the series stops with Start disabled. An answer to a series that
    // is not running (one begun or resumed by a click on the response button) runs it as
    // Start would: Start disabled, Stop enabled, the stimulus fixed. Auto-repeats of a held
    // key and keys after the eleventh judgment record nothing.
    void keyDown(std::uint16_t key, bool autoRepeat);

    // From Start, or an answer, to the eleventh judgment, Stop or Next trial.
    bool running() const { return running_; }

    const Order& order() const { return order_; }
    std::int32_t trialIndex() const { return trialIndex_; }

private:
    // Writes the level of order[trialIndex] into the comparison box.
    void showLevel();
    void setRunning(bool running);

    SeriesControls& controls_;
    Order order_{};
    std::int32_t trialIndex_ = 0;
    bool running_ = false;
};
