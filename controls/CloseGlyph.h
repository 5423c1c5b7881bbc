#pragma once
// The glyph of the close button: a cross drawn here rather than taken from the desktop's
// icon theme. Looking the theme up and loading its image files took a large part of the
// start-up, and the drawn cross looks the same on every desktop.
#include <QIcon>

QIcon closeGlyph();
