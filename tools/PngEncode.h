#pragma once
// The picture as a PNG file: 8-bit RGB, not interlaced, and nothing but the header, the
// image data and the end (no gamma, colour profile or resolution chunk), so that every
// reader shows exactly the picture's pixels at their size.
#include <cstdint>
#include <vector>

class TBitmap;

std::vector<std::uint8_t> encodePng(const TBitmap& picture);
