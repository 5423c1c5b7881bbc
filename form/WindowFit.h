#pragma once
// Where the experiment window goes on a screen, and at which scale: decided here once for
// both platforms from the work area (the screen less its task bars and panels) and the
// window's frame, in the screen's device pixels.
//
// The layout is drawn at the display's scale where the window fits there; otherwise at the
// largest smaller scale that fits, never below 1 (a picture pixel stays at least one screen
// pixel); where even scale 1 is too large, in the compact arrangement, at the largest scale
// that fits it. Scales are counted as a dpi, 96 being 1, so that every platform rounds the
// places the same way.
#include "form/Form1Layout.h"

struct ScreenArea {
    int left, top, right, bottom; // right and bottom exclusive
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// What the system adds round the client area, in device pixels.
struct FrameSize {
    int width, height;  // both sides together; the caption included in the height
    int left, top;      // of those, the part left of and above the client area
};

// The frame a window manager usually adds (a caption and thin borders), at 96 dpi: counted
// where the real frame is not known before the window is shown.
constexpr FrameSize UsualFrame{16, 39, 8, 31};
FrameSize scaledFrame(const FrameSize& frame, int dpi);
// The frame to leave room for: the system's, but never less than the usual one at that dpi
// (a caption of 23 pixels and borders of 7 with their padding, as Windows 10 and 11 draw
// them), so that a window fits the same screens whatever frame the system reports.
FrameSize countedFrame(const FrameSize& system, int dpi);

struct WindowFit {
    int dpi;                  // the layout's scale: its pixels × dpi / 96
    Arrangement arrangement;
    ScreenArea client;        // where the client area goes on the screen
};

// Pixels at 96 dpi to pixels at a layout dpi, rounded to the nearest (halves up).
int scaledAt(int pixels, int dpi);

// The fit of the window into the work area at the display's dpi (96 for scale 1).
WindowFit fitWindow(const ScreenArea& workArea, int displayDpi, const FrameSize& frame);
