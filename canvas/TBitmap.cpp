/*
 * Holds the picture's pixel bytes together with two dirty areas: changed_, the area written since
 * the last takeChanged, for repainting, and drawnOverFill_, the area written since the last whole
 * fill. Raster code reports each write through markWritten, which grows both areas. filledWhole
 * resets only the fill area, so filling again with the same colour rewrites just that area.
 */
#include "canvas/TBitmap.h"

#include <algorithm>

#include "canvas/TCanvas.h"

// The result is the bounding box of both areas. The empty check matters: {0,0,0,0} taking
// {5,5,10,10} by min and max alone would give {0,0,10,10}.
void PixelArea::add(const PixelArea& other)
{
    if (other.empty())
        return;
    if (empty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

// All bytes start as 0xFF, which is white and agrees with fill_. changed_ starts as the whole
// picture, so the first repaint shows everything.
TBitmap::TBitmap()
    : pixels_(static_cast<std::size_t>(RowBytes) * Height, 0xFF)
    , canvas_(std::make_unique<TCanvas>(*this))
{
}

TBitmap::~TBitmap() = default;

void TBitmap::setPixelFormat(TPixelFormat format)
{
    pixelFormat_ = format;
    canvas_->recordPixelFormat(format);
}

TColor TBitmap::pixel(int x, int y) const
{
    const std::uint8_t* p = scanline(y) + x * BytesPerPixel;
    // Bytes are stored blue, green, red, so p[0] goes to the top byte.
    return static_cast<TColor>(p[0] << 16 | p[1] << 8 | p[2]);
}

PixelArea TBitmap::takeChanged()
{
    const PixelArea area = changed_;
    changed_ = {};
    return area;
}

void TBitmap::markWritten(const PixelArea& area)
{
    drawnOverFill_.add(area);
    changed_.add(area);
}

PixelArea TBitmap::differingFromFill(Bgr colour) const
{
    const bool same = colour.b == fill_.b && colour.g == fill_.g && colour.r == fill_.r;
    return same ? drawnOverFill_ : PixelArea{0, 0, Width, Height};
}

void TBitmap::filledWhole(Bgr colour)
{
    fill_ = colour;
    drawnOverFill_ = {};
}
