#pragma once
// The plot's size in the analysis window: room for every panel at a readable size (a smaller
// view scrolls), and its size at the files' panel size.
#include "analysisform/WindowPlacement.h"

// At 96 dpi, for a count of conditions (an empty analysis has one panel).
ScreenSize smallestPlotSize(int conditions);
ScreenSize preferredPlotSize(int conditions);
