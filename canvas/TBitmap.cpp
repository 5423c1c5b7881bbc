#include "canvas/TBitmap.h"

#include "canvas/TCanvas.h"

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
    return static_cast<TColor>(p[0] << 16 | p[1] << 8 | p[2]);
}
