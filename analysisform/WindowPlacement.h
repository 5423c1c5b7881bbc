#pragma once
// Where the analysis window opens: inside the screen with its frame, never over the pictures
// or the response button of the experiment window, at a smaller size where space is short.
// In order: the largest free part of the screen beside, below or above the experiment window;
// where none holds the smallest window, the largest part that leaves only the pictures and
// the response button clear (it then lies over the parameter boxes below them); where even
// that is too small, the smallest window in that part, kept on the screen.
// In the screen's pixels (Windows) or the window system's units (Qt), whichever the window
// gives.
#include <vector>

// A rectangle of whole pixels: `left` and `top` the first column and row inside, `width` and
// `height` how many (empty when either is not positive).
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width - 1; }  // the last column inside
    int bottom() const { return top + height - 1; } // the last row inside
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The widths of a window's frame on each side.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct AnalysisWindowRoom {
    ScreenRect screen;                 // the screen's available rectangle
    ScreenRect owner;                  // the experiment window with its frame
    std::vector<ScreenRect> keepClear; // the pictures and the response button, screen coordinates
    FrameMargins frame;                // the analysis window's frame around its contents
    ScreenSize preferred;              // the analysis window's contents at their best
    ScreenSize smallest;               // and at their smallest (the compact layout)
};

// The analysis window's contents (its frame around them), screen coordinates.
ScreenRect analysisWindowPlace(const AnalysisWindowRoom& room);

// The analysis window's contents at their best and at their smallest, at 96 dpi: there the
// compact layout puts the table beside the plot (a short window) or above it, the plot
// scrolled (a narrow one).
constexpr ScreenSize AnalysisPreferredSize{1000, 760};
constexpr ScreenSize AnalysisSmallestSize{240, 200};
