/*
 * Places the bottom row's controls right to left from the contents' right edge, each taking its
 * width and then a gap, and chooses one or two rows by the width all four need; the hint takes
 * what is left at the left.
 */
#include "analysisform/BottomRow.h"

#include <algorithm>

BottomRow layOutBottomRow(int width, int margin, int gap, const BottomRowWidths& widths)
{
    BottomRow row;
    // With margin 10, gap 5 and widths 60, 100, 80 and 70 this is 20 + 310 + 15 = 345, so a width
    // of 344 splits the row.
    const int oneRow = 2 * margin + widths.methodLabel + widths.method + widths.save + widths.close + 3 * gap;
    row.rows = width >= oneRow ? 1 : 2;
    int right = width - margin;
    const auto placeRight = [&](BottomRowPlace& place, int placeWidth, int inRow) {
        right -= placeWidth;
        place = {right, placeWidth, inRow, true};
        right -= gap;
    };
    placeRight(row.close, widths.close, 0);
    placeRight(row.save, widths.save, 0);
    const int buttonsEnd = right;
    // In two rows the label and method start again from the right edge, in row 1.
    if (row.rows == 2)
        right = width - margin;
    placeRight(row.method, widths.method, row.rows - 1);
    placeRight(row.methodLabel, widths.methodLabel, row.rows - 1);
    // The hint left of whatever lies in the bottom row.
    const int hintRight = row.rows == 1 ? right : buttonsEnd;
    const int room = hintRight - margin;
    // The room can be negative when the controls fill the row: the width is clamped to 0 and the
    // hint is hidden.
    row.hint = {margin, std::max(0, room), 0, room >= widths.hint};
    return row;
}

int bottomRowNarrowest(int margin, int gap, const BottomRowWidths& widths)
{
    // The wider of the two rows of the split layout, each with one gap, so the split layout always
    // fits here.
    return 2 * margin + std::max(widths.methodLabel + gap + widths.method, widths.save + gap + widths.close);
}
