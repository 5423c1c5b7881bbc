#include "analysisform/WindowPlacement.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

enum class Side { Right, Left, Below, Above };

struct Region {
    ScreenRect rect;
    Side side;
};

ScreenRect between(int left, int top, int right, int bottom)
{
    return {left, top, right - left + 1, bottom - top + 1};
}

ScreenSize sizeOf(const ScreenRect& r)
{
    return {r.width, r.height};
}

ScreenSize smaller(ScreenSize a, ScreenSize b)
{
    return {std::min(a.width, b.width), std::min(a.height, b.height)};
}

ScreenSize larger(ScreenSize a, ScreenSize b)
{
    return {std::max(a.width, b.width), std::max(a.height, b.height)};
}

ScreenSize plus(ScreenSize a, ScreenSize b)
{
    return {a.width + b.width, a.height + b.height};
}

// The parts of the screen right of, left of, below and above a rectangle, each as large as
// the screen allows.
std::vector<Region> regionsAround(const ScreenRect& screen, const ScreenRect& avoided)
{
    return {
        {between(avoided.right() + 1, screen.top, screen.right(), screen.bottom()), Side::Right},
        {between(screen.left, screen.top, avoided.left - 1, screen.bottom()), Side::Left},
        {between(screen.left, avoided.bottom() + 1, screen.right(), screen.bottom()), Side::Below},
        {between(screen.left, screen.top, screen.right(), avoided.top - 1), Side::Above},
    };
}

// The window of the given outer size in the region, against the side it shares with what it
// avoids.
ScreenRect placedIn(const Region& region, ScreenSize outer)
{
    const ScreenRect& r = region.rect;
    switch (region.side) {
    case Side::Left:
        return {r.right() - outer.width + 1, r.top, outer.width, outer.height};
    case Side::Above:
        return {r.left, r.bottom() - outer.height + 1, outer.width, outer.height};
    case Side::Right:
    case Side::Below:
        break;
    }
    return {r.left, r.top, outer.width, outer.height};
}

std::int64_t area(ScreenSize size)
{
    return std::int64_t(std::max(size.width, 0)) * std::max(size.height, 0);
}

// The largest window, up to the preferred size, that one of the regions around `avoided`
// holds at least at the smallest size; none when no region does.
std::optional<ScreenRect> largestAround(const AnalysisWindowRoom& room, const ScreenRect& avoided,
                                        ScreenSize preferredOuter, ScreenSize smallestOuter)
{
    std::optional<ScreenRect> best;
    for (const Region& region : regionsAround(room.screen, avoided)) {
        const ScreenSize outer = smaller(preferredOuter, sizeOf(region.rect));
        if (outer.width < smallestOuter.width || outer.height < smallestOuter.height)
            continue;
        if (!best || area(outer) > area(sizeOf(*best)))
            best = placedIn(region, outer);
    }
    return best;
}

// The smallest rectangle holding all the non-empty ones; empty when there are none.
ScreenRect boundingRect(const std::vector<ScreenRect>& rects)
{
    std::optional<ScreenRect> bounds;
    for (const ScreenRect& r : rects) {
        if (r.isEmpty())
            continue;
        if (!bounds) {
            bounds = r;
            continue;
        }
        bounds = between(std::min(bounds->left, r.left), std::min(bounds->top, r.top),
                         std::max(bounds->right(), r.right()), std::max(bounds->bottom(), r.bottom()));
    }
    return bounds.value_or(ScreenRect{});
}

} // namespace

ScreenRect analysisWindowPlace(const AnalysisWindowRoom& room)
{
    const ScreenSize frame{room.frame.left + room.frame.right, room.frame.top + room.frame.bottom};
    const ScreenSize smallestOuter = plus(room.smallest, frame);
    const ScreenSize preferredOuter = plus(larger(room.preferred, room.smallest), frame);

    std::optional<ScreenRect> outer = largestAround(room, room.owner, preferredOuter, smallestOuter);
    const ScreenRect pictures = boundingRect(room.keepClear);
    if (!outer && !pictures.isEmpty())
        outer = largestAround(room, pictures, preferredOuter, smallestOuter);
    if (!outer) {
        // Nowhere large enough: the smallest window where the most of it stays off the
        // pictures, moved onto the screen.
        const ScreenRect avoided = pictures.isEmpty() ? room.owner : pictures;
        const std::vector<Region> regions = regionsAround(room.screen, avoided);
        const Region& largest = *std::max_element(regions.begin(), regions.end(), [](const Region& a, const Region& b) {
            return area(sizeOf(a.rect)) < area(sizeOf(b.rect));
        });
        const ScreenSize size = smaller(smallestOuter, sizeOf(room.screen));
        ScreenRect placed = placedIn(largest, size);
        placed.left = std::clamp(placed.left, room.screen.left, room.screen.right() - size.width + 1);
        placed.top = std::clamp(placed.top, room.screen.top, room.screen.bottom() - size.height + 1);
        outer = placed;
    }
    return {outer->left + room.frame.left, outer->top + room.frame.top, outer->width - frame.width,
            outer->height - frame.height};
}
