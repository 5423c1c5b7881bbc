#pragma once
// Where the analysis window opens (analysisform/WindowPlacement's rule), in Qt's rectangles.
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
