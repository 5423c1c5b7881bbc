#include "tools/PngEncode.h"

#include <new>

#include <zlib.h>

#include "canvas/TBitmap.h"

namespace {

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Length, type, data, and the CRC over type and data.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data)
{
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putBig32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

std::vector<std::uint8_t> encodePng(const TBitmap& picture)
{
    // Each row: filter type 0 (none), then red, green, blue per pixel; the picture holds
    // blue, green, red.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(TBitmap::Height) * (1 + TBitmap::RowBytes));
    for (int y = 0; y < TBitmap::Height; ++y) {
        raw.push_back(0);
        const std::uint8_t* bgr = picture.scanline(y);
        for (int x = 0; x < TBitmap::Width; ++x, bgr += TBitmap::BytesPerPixel)
            raw.insert(raw.end(), {bgr[2], bgr[1], bgr[0]});
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::bad_alloc(); // with a buffer of compressBound's size only memory can run out
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    putBig32(header, TBitmap::Width);
    putBig32(header, TBitmap::Height);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // bit depth 8, RGB, deflate, adaptive filters, no interlace

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}
