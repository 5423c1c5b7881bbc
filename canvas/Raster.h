#pragma once
// Pixel-exact raster primitives on a TBitmap, clipped to the picture.
#include <cstdint>

#include "canvas/Graphics.h"

class TBitmap;

// Width-1 line from (x0, y0) towards (x1, y1): start pixel painted, end point left out.
void rasterThinLine(TBitmap& bitmap, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                    TColor color);

// Stroke of the given width (>= 2) centred on the segment, with rounded ends.
void rasterWideLine(TBitmap& bitmap, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                    std::int32_t width, TColor color);

// Fills columns left … right - 1 and rows top … bottom - 1 (an empty span fills nothing).
void rasterFill(TBitmap& bitmap, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                TColor color);
