#pragma once
// A 400 × 400 picture held at 24 bits per pixel (blue, green, red) from its creation,
// white at first. Rows are stored top-down; scanline(y) gives row y.
#include <cstdint>
#include <memory>
#include <vector>

#include "canvas/Graphics.h"

class TCanvas;

// Columns left … right - 1 and rows top … bottom - 1 of the picture; empty when either
// span is.
struct PixelArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
    // Grows to cover the other area as well.
    void add(const PixelArea& other);
};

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

    const std::uint8_t* scanline(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * RowBytes; }

    // The colour of one pixel as 0x00BBGGRR; x and y must lie in the picture.
    TColor pixel(int x, int y) const;

    const std::vector<std::uint8_t>& bytes() const { return pixels_; }

    // The area written since the last call (perhaps larger), then starts afresh: lets the
    // view that shows the picture repaint only what changed.
    PixelArea takeChanged();

    // For the raster rules, the only code that writes pixels: a row to write into, and the
    // area they wrote (a larger one is fine), which they must report after every write.
    std::uint8_t* rowForWriting(int y) { return pixels_.data() + static_cast<std::size_t>(y) * RowBytes; }
    void markWritten(const PixelArea& area);
    // The pixels that may differ from the colour the whole picture was last filled with:
    // filling the whole picture with that colour again needs to write only these. Any other
    // colour needs the whole picture.
    PixelArea differingFromFill(Bgr colour) const;
    // The colour the whole picture was last filled with (white at first): every pixel
    // outside differingFromFill(lastFill()) still has it.
    Bgr lastFill() const { return fill_; }
    // The whole picture now has this colour.
    void filledWhole(Bgr colour);

private:
    std::vector<std::uint8_t> pixels_;
    Bgr fill_{0xFF, 0xFF, 0xFF};
    PixelArea drawnOverFill_;
    PixelArea changed_{0, 0, Width, Height};
    TPixelFormat pixelFormat_ = pf24bit;
    std::unique_ptr<TCanvas> canvas_;
};
