#pragma once
// The window as the trial series sees it: the result grid, the comparison length box, the
// two drawings and the three series buttons. The window implements it on its widgets; the
// tests implement it on plain fields.
#include <cstdint>
#include <string>

enum class SeriesButton { NextTrial, Start, Stop, Response };

class SeriesControls {
public:
    // The text of the grid cell in the given column and row (column first).
    virtual std::string cell(int column, int row) const = 0;
    virtual void setCell(int column, int row, const std::string& text) = 0;

    // Writes the comparison length box's value. When that changes the box's text, the
    // comparison drawing runs inside the write, and its error comes out of this call.
    virtual void setCompLength(std::int32_t value) = 0;

    // The comparison drawing: clears the comparison picture and draws the bar.
    virtual void drawComparisonPicture() = 0;

    // The test drawing of Next trial: clears both pictures and draws the test figure.
    virtual void drawTestPicture() = 0;

    // Disabling the button that has the focus leaves the focus on the window itself.
    virtual void setButtonEnabled(SeriesButton button, bool enabled) = 0;
    virtual void focusButton(SeriesButton button) = 0;

    // A judgment was written into the grid: the trial's number in its series (1 … 11) and
    // the answer. The level judged is still the one in the comparison box.
    virtual void judged(int trial, bool longer) = 0;

    // While a series runs, the boxes that define the figure and the bar and the grid's levels
    // take no edits, so that every judgment is of what the screen shows and lands under the
    // level the grid names; the program's own writes still go through.
    virtual void fixStimulus(bool fixed) = 0;

protected:
    ~SeriesControls() = default;
};
