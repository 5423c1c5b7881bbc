#pragma once
// Small helpers the drawing tests share: recording a drawing, and reading pixels.
#include <QStringList>

#include "canvas/TBitmap.h"
#include "canvas/TCanvas.h"

inline QStringList toStringList(const CanvasLog& log)
{
    QStringList list;
    for (const auto& call : log)
        list << QString::fromStdString(call);
    return list;
}

// Only the calls that place something: MoveTo, LineTo, Rectangle.
inline QStringList geometryCalls(const CanvasLog& log)
{
    QStringList list;
    for (const auto& call : log)
        if (call.rfind("MoveTo", 0) == 0 || call.rfind("LineTo", 0) == 0 || call.rfind("Rectangle", 0) == 0)
            list << QString::fromStdString(call);
    return list;
}

inline int countPixels(const TBitmap& picture, TColor color)
{
    int count = 0;
    for (int y = 0; y < TBitmap::Height; ++y)
        for (int x = 0; x < TBitmap::Width; ++x)
            count += picture.pixel(x, y) == color;
    return count;
}

inline bool isBlank(const TBitmap& picture)
{
    return countPixels(picture, clWhite) == TBitmap::Width * TBitmap::Height;
}
