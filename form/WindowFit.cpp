#include "form/WindowFit.h"

#include <algorithm>
#include <cstdint>

int scaledAt(int pixels, int dpi)
{
    // As Windows' MulDiv(pixels, dpi, 96), for the non-negative sizes of the layout.
    return static_cast<int>((static_cast<std::int64_t>(pixels) * dpi + 48) / 96);
}

FrameSize scaledFrame(const FrameSize& frame, int dpi)
{
    return {scaledAt(frame.width, dpi), scaledAt(frame.height, dpi), scaledAt(frame.left, dpi),
            scaledAt(frame.top, dpi)};
}

FrameSize countedFrame(const FrameSize& system, int dpi)
{
    const FrameSize usual = scaledFrame(UsualFrame, dpi);
    return {std::max(system.width, usual.width), std::max(system.height, usual.height),
            std::max(system.left, usual.left), std::max(system.top, usual.top)};
}

namespace {

bool fits(const WindowLayout& window, int dpi, const ScreenArea& workArea, const FrameSize& frame)
{
    return scaledAt(window.clientWidth, dpi) + frame.width <= workArea.width() &&
           scaledAt(window.clientHeight, dpi) + frame.height <= workArea.height();
}

// The window's own place (near the top-left corner), moved in as far as it needs to lie
// inside the work area; where it cannot, its top-left corner at the area's.
int placed(int wanted, int size, int areaStart, int areaEnd)
{
    return std::max(areaStart, std::min(wanted, areaEnd - size));
}

} // namespace

WindowFit fitWindow(const ScreenArea& workArea, int displayDpi, const FrameSize& frame)
{
    const int highest = std::max(96, displayDpi);
    // Where nothing fits, scale 1 in the arrangement that leaves less of itself outside.
    const auto overflow = [&](Arrangement arrangement) {
        const WindowLayout& window = form1Window(arrangement);
        return std::max(0, window.clientWidth + frame.width - workArea.width()) +
               std::max(0, window.clientHeight + frame.height - workArea.height());
    };
    WindowFit fit{96, overflow(Arrangement::Compact) < overflow(Arrangement::Standard) ? Arrangement::Compact
                                                                                       : Arrangement::Standard,
                  {}};
    bool found = false;
    for (Arrangement arrangement : {Arrangement::Standard, Arrangement::Compact}) {
        for (int dpi = highest; dpi >= 96 && !found; --dpi)
            if (fits(form1Window(arrangement), dpi, workArea, frame)) {
                fit = {dpi, arrangement, {}};
                found = true;
            }
        if (found)
            break;
    }
    const WindowLayout& window = form1Window(fit.arrangement);
    const int width = scaledAt(window.clientWidth, fit.dpi);
    const int height = scaledAt(window.clientHeight, fit.dpi);
    // The layout's place is the frame's top-left corner, from the screen's.
    const int left = placed(workArea.left + scaledAt(window.left, fit.dpi), width + frame.width, workArea.left,
                            workArea.right);
    const int top = placed(workArea.top + scaledAt(window.top, fit.dpi), height + frame.height, workArea.top,
                           workArea.bottom);
    fit.client = {left + frame.left, top + frame.top, left + frame.left + width, top + frame.top + height};
    return fit;
}
