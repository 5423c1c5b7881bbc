#pragma once
// A 400 × 400 picture held at 24 bits per pixel (blue, green, red) from its creation,
// white at first. Rows are stored top-down; scanline(y) gives row y.
#include <cstdint>
#include <memory>
#include <vector>

#include "canvas/Graphics.h"

class TCanvas;

class TBitmap {
public:
    static constexpr int Width = 400;
    static constexpr int Height = 400;
    static constexpr int BytesPerPixel = 3;
    static constexpr int RowBytes = Width * BytesPerPixel;

    TBitmap();
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    TCanvas& Canvas() { return *canvas_; }

    // The picture is always held at 24 bits, so switching changes no pixel; the call is
    // still recorded, because it marks the end of a complete drawing.
    void setPixelFormat(TPixelFormat format);
    TPixelFormat PixelFormat() const { return pixelFormat_; }

    std::uint8_t* scanline(int y) { return pixels_.data() + static_cast<std::size_t>(y) * RowBytes; }
    const std::uint8_t* scanline(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * RowBytes; }

    // The colour of one pixel as 0x00BBGGRR; x and y must lie in the picture.
    TColor pixel(int x, int y) const;

    const std::vector<std::uint8_t>& bytes() const { return pixels_; }

private:
    std::vector<std::uint8_t> pixels_;
    TPixelFormat pixelFormat_ = pf24bit;
    std::unique_ptr<TCanvas> canvas_;
};
