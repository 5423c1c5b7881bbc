#pragma once
// Reading the running program's window from a screenshot: where its pictures and grid lie,
// and which comparison level the comparison picture shows.
#include <QImage>
#include <QPoint>
#include <QString>

#include <memory>
#include <string>

#include "canvas/TBitmap.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/Parameters.h"

namespace screen {

// Places in the window's client area.
constexpr QPoint TestPicture{88, 8};
constexpr QPoint ComparisonPicture{512, 8};
constexpr int GridTop = 632;
constexpr QPoint GridCell{100, GridTop + 12}; // a level cell of the result grid
constexpr int LevelCount = 11;

inline QString hexRgb(QRgb rgb)
{
    return QString::number(rgb & 0xFFFFFF, 16).rightJustified(6, '0');
}

// The first pixel where the screen differs from the picture, or an empty text.
inline QString differenceFrom(const QImage& shot, QPoint place, const TBitmap& picture)
{
    for (int y = 0; y < TBitmap::Height; ++y)
        for (int x = 0; x < TBitmap::Width; ++x) {
            const TColor c = picture.pixel(x, y);
            const QRgb expected = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
            const QRgb shown = shot.pixel(place.x() + x, place.y() + y);
            if ((shown & 0xFFFFFF) != (expected & 0xFFFFFF))
                return QStringLiteral("(%1,%2) shows %3, drawn %4").arg(x).arg(y).arg(hexRgb(shown), hexRgb(expected));
        }
    return {};
}

inline std::unique_ptr<TBitmap> comparisonBar(int level)
{
    auto picture = std::make_unique<TBitmap>();
    StimulusBoxes texts;
    texts.compLength = std::to_string(level);
    drawComparisonBar(*picture, texts);
    return picture;
}

// The level whose bar the comparison picture shows exactly, or 0.
inline int levelShown(const QImage& shot)
{
    for (int level = 100; level <= 200; level += 10)
        if (differenceFrom(shot, ComparisonPicture, *comparisonBar(level)).isEmpty())
            return level;
    return 0;
}

} // namespace screen
