#pragma once
// Basic graphics types shared by the canvas, the bitmap and the drawings.
#include <cstdint>

// A colour as the canvas takes it: 0x00BBGGRR, red in the lowest byte.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

enum TPenStyle { psSolid, psClear };

enum TPixelFormat { pfDevice, pf24bit };

struct TRect {
    std::int32_t Left, Top, Right, Bottom;
};

// Blue, green and red bytes of a colour, by the canvas's rule: the low three bytes
// are red, green and blue, and the top byte is ignored. So every grey level 0 … 255
// gives that grey, and any other value (a wrapped product, a negative number) gives
// the plain colour of its low 24 bits.
struct Bgr {
    std::uint8_t b, g, r;
};

constexpr Bgr toBgr(TColor color)
{
    const auto c = static_cast<std::uint32_t>(color);
    return Bgr{static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
               static_cast<std::uint8_t>(c)};
}
