#pragma once
// Where the analysis window opens: inside the screen with its frame, never over the pictures
// or the response button of the experiment window, at a smaller size where space is short.
// In order: the largest free part of the screen beside, below or above the experiment window;
// where none holds the smallest window, the largest part that leaves only the pictures and
// the response button clear (it then lies over the parameter boxes below them); where even
// that is too small, the smallest window in that part, kept on the screen.
#include <vector>

#include <QMargins>
#include <QRect>
#include <QSize>

struct PlacementRoom {
    QRect screen;                // the screen's available rectangle
    QRect owner;                 // the experiment window with its frame
    std::vector<QRect> keepClear; // the pictures and the response button, screen coordinates
    QMargins frame;              // the analysis window's frame around its contents
    QSize preferred;             // the analysis window's contents at their best
    QSize smallest;              // and at their smallest (the compact layout)
};

// The analysis window's contents (its frame around them), screen coordinates.
QRect analysisWindowPlace(const PlacementRoom& room);
