/*
 * Encodes a TBitmap as an uncompressed 24-bit BMP: a 54-byte header, then the pixel rows from
 * bottom to top. saveBmp and saveFile hand the bytes to the file helpers and rethrow their
 * EWriteError with the stream message; other exceptions pass through unchanged.
 */
#include "stimulus/BmpExport.h"

#include <algorithm>

#include "canvas/TBitmap.h"
#include "runtime/Exceptions.h"
#include "stimulus/FileReplace.h"

namespace {

// Values are stored little-endian, the low byte first, as the BMP header requires.
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    put16(out, at, value & 0xFFFF);
    put16(out, at + 2, value >> 16);
}

constexpr std::uint32_t HeaderSize = 14 + 40;
constexpr std::uint32_t RowSize = (TBitmap::Width * 24 + 31) / 32 * 4; // 1200: no fill bytes
constexpr std::uint32_t ImageSize = RowSize * TBitmap::Height;
// These asserts make any change to TBitmap's size or row stride fail to compile instead of
// producing a wrong header.
static_assert(HeaderSize + ImageSize == BmpFileSize);
static_assert(RowSize == TBitmap::RowBytes);

} // namespace

std::vector<std::uint8_t> encodeBmp(const TBitmap& picture)
{
    // The buffer starts zero-filled, so the header fields that are never set come out as 0.
    std::vector<std::uint8_t> out(BmpFileSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, BmpFileSize);      // bfSize
    put32(out, 10, HeaderSize);      // bfOffBits
    put32(out, 14, 40);              // biSize
    put32(out, 18, TBitmap::Width);  // biWidth
    put32(out, 22, TBitmap::Height); // biHeight: positive, rows bottom-up
    put16(out, 26, 1);               // biPlanes
    put16(out, 28, 24);              // biBitCount
    put32(out, 30, 0);               // biCompression: BI_RGB
    put32(out, 34, ImageSize);       // biSizeImage
    // biXPelsPerMeter, biYPelsPerMeter, biClrUsed, biClrImportant stay 0.

    // The picture already holds blue, green, red rows; only their order turns round.
    auto* row = out.data() + HeaderSize;
    // A positive biHeight means the bottom row comes first, so y counts down while the output
    // pointer moves forward one RowSize per row.
    for (int y = TBitmap::Height - 1; y >= 0; --y, row += RowSize)
        std::copy_n(picture.scanline(y), RowSize, row);
    return out;
}

void saveBmp(const TBitmap& picture, const std::string& path)
{
    try {
        replaceFile(encodeBmp(picture), path);
    } catch (const EWriteError& error) {
        // saveBmp keeps the helper's message after the prefix, whereas saveFile below throws only
        // the bare prefix.
        throw EWriteError("ストリームへの書き込みエラー: " + error.Message());
    }
}

void saveFile(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    try {
        writeFileInPlace(bytes, path);
    } catch (const EWriteError&) {
        throw EWriteError("ストリームへの書き込みエラー");
    }
}
