#pragma once
// The analysis window's bottom row, laid out right to left: 閉じる, 保存…, the fitting method
// and its label 当てはめ:, each as wide as its text needs (the platform measures them), the
// hint on the files in what is left at the left, hidden where that is too little to read.
// Where the window is too narrow for the four in one row, the label and the method take a
// row of their own above 保存… and 閉じる, so that no text is ever cut; the window is never
// narrower than that second row.

struct BottomRowWidths {
    int methodLabel, method, save, close; // each control's width
    int hint;                             // the hint's text, shown only where it fits whole
};

struct BottomRowPlace {
    int left = 0;
    int width = 0;
    int row = 0; // 0 the bottom row, 1 the one above it
    bool shown = true;
};

struct BottomRow {
    int rows = 1;
    BottomRowPlace methodLabel, method, save, close, hint;
};

// The row in a window whose contents are `width` wide, with a margin at each side and a gap
// between two controls.
BottomRow layOutBottomRow(int width, int margin, int gap, const BottomRowWidths& widths);

// The narrowest contents in which every text of the row is whole.
int bottomRowNarrowest(int margin, int gap, const BottomRowWidths& widths);
