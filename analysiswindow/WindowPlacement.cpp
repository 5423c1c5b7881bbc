#include "analysiswindow/WindowPlacement.h"

#include <algorithm>
#include <optional>

namespace {

enum class Side { Right, Left, Below, Above };

struct Region {
    QRect rect;
    Side side;
};

// The parts of the screen right of, left of, below and above a rectangle, each as large as
// the screen allows.
std::vector<Region> regionsAround(const QRect& screen, const QRect& avoided)
{
    return {
        {QRect(QPoint(avoided.right() + 1, screen.top()), screen.bottomRight()), Side::Right},
        {QRect(screen.topLeft(), QPoint(avoided.left() - 1, screen.bottom())), Side::Left},
        {QRect(QPoint(screen.left(), avoided.bottom() + 1), screen.bottomRight()), Side::Below},
        {QRect(screen.topLeft(), QPoint(screen.right(), avoided.top() - 1)), Side::Above},
    };
}

// The window of the given outer size in the region, against the side it shares with what it
// avoids.
QRect placedIn(const Region& region, QSize outer)
{
    const QRect& r = region.rect;
    switch (region.side) {
    case Side::Left:
        return QRect(QPoint(r.right() - outer.width() + 1, r.top()), outer);
    case Side::Above:
        return QRect(QPoint(r.left(), r.bottom() - outer.height() + 1), outer);
    case Side::Right:
    case Side::Below:
        break;
    }
    return QRect(r.topLeft(), outer);
}

qint64 area(QSize size)
{
    return qint64(std::max(size.width(), 0)) * std::max(size.height(), 0);
}

// The largest window, up to the preferred size, that one of the regions around `avoided`
// holds at least at the smallest size; none when no region does.
std::optional<QRect> largestAround(const PlacementRoom& room, const QRect& avoided, QSize preferredOuter,
                                   QSize smallestOuter)
{
    std::optional<QRect> best;
    for (const Region& region : regionsAround(room.screen, avoided)) {
        const QSize outer = preferredOuter.boundedTo(region.rect.size());
        if (outer.width() < smallestOuter.width() || outer.height() < smallestOuter.height())
            continue;
        if (!best || area(outer) > area(best->size()))
            best = placedIn(region, outer);
    }
    return best;
}

QRect boundingRect(const std::vector<QRect>& rects)
{
    QRect bounds;
    for (const QRect& r : rects)
        bounds |= r;
    return bounds;
}

} // namespace

QRect analysisWindowPlace(const PlacementRoom& room)
{
    const QSize frame(room.frame.left() + room.frame.right(), room.frame.top() + room.frame.bottom());
    const QSize smallestOuter = room.smallest + frame;
    const QSize preferredOuter = room.preferred.expandedTo(room.smallest) + frame;

    std::optional<QRect> outer = largestAround(room, room.owner, preferredOuter, smallestOuter);
    const QRect pictures = boundingRect(room.keepClear);
    if (!outer && !pictures.isEmpty())
        outer = largestAround(room, pictures, preferredOuter, smallestOuter);
    if (!outer) {
        // Nowhere large enough: the smallest window where the most of it stays off the
        // pictures, moved onto the screen.
        const QRect avoided = pictures.isEmpty() ? room.owner : pictures;
        const std::vector<Region> regions = regionsAround(room.screen, avoided);
        const Region& largest = *std::max_element(regions.begin(), regions.end(), [](const Region& a, const Region& b) {
            return area(a.rect.size()) < area(b.rect.size());
        });
        const QSize size = smallestOuter.boundedTo(room.screen.size());
        QRect placed = placedIn(largest, size);
        placed.moveLeft(std::clamp(placed.left(), room.screen.left(), room.screen.right() - size.width() + 1));
        placed.moveTop(std::clamp(placed.top(), room.screen.top(), room.screen.bottom() - size.height() + 1));
        outer = placed;
    }
    return outer->marginsRemoved(room.frame);
}
