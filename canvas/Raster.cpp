#include "canvas/Raster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "canvas/TBitmap.h"

// Every primitive works on exact integers, whatever the coordinates and widths: the
// int32 inputs are widened to int64 (differences, doubled coordinates) and to 128 bits
// (products), so nothing overflows. Each primitive visits only what lies inside the
// picture, so a call costs at most the picture's pixels, however long the segment.

namespace {

using i64 = std::int64_t;
using i128 = __int128;
using u128 = unsigned __int128;

void paint(TBitmap& bitmap, i64 x, i64 y, Bgr bgr)
{
    std::uint8_t* p = bitmap.rowForWriting(static_cast<int>(y)) + x * TBitmap::BytesPerPixel;
    p[0] = bgr.b;
    p[1] = bgr.g;
    p[2] = bgr.r;
}

// Floor and ceiling of a / b for b > 0; |a| stays far below the int64 limits here.
i64 floorDiv(i64 a, i64 b)
{
    const i64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

i64 ceilDiv(i64 a, i64 b)
{
    return -floorDiv(-a, b);
}

// An unsigned 256-bit number, enough for the product of two 128-bit numbers.
struct U256 {
    u128 high, low;
};

U256 multiply(u128 a, u128 b)
{
    constexpr u128 mask = ~std::uint64_t{0};
    const u128 a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
    const u128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // Below 3 · 2^64, so the sum of the middle column cannot overflow.
    const u128 middle = (p00 >> 64) + (p01 & mask) + (p10 & mask);
    return U256{p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64), (middle << 64) | (p00 & mask)};
}

bool lessOrEqual(const U256& a, const U256& b)
{
    return a.high != b.high ? a.high < b.high : a.low <= b.low;
}

u128 magnitude(i128 v)
{
    return v < 0 ? u128(0) - u128(v) : u128(v);
}

} // namespace

// A width-1 line is walked along its major axis, the one with the larger extent (x when
// both are equal; an exact diagonal gives the same pixels either way). With n the major
// extent and m the minor one, step i = 0 … n − 1 paints
//     major = major0 + i · sign,  minor = minor0 + sign · floor((2 · i · m + n) / (2 · n)),
// the minor offset i · m / n rounded to the nearest integer, an exact half going away
// from the start. The end point (step n) is left out, so a zero-length line paints
// nothing. Each step's pixel follows from i alone, so only the steps whose major
// coordinate falls in the picture are visited, and the pixels inside the picture are the
// same whether or not the line runs beyond it.
void rasterThinLine(TBitmap& bitmap, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                    TColor color)
{
    const i64 dx = i64{x1} - x0, dy = i64{y1} - y0;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const i64 majorDelta = xMajor ? dx : dy, minorDelta = xMajor ? dy : dx;
    const i64 n = majorDelta < 0 ? -majorDelta : majorDelta;
    const i64 m = minorDelta < 0 ? -minorDelta : minorDelta;
    if (n == 0)
        return;
    const i64 majorStart = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
    const i64 majorSign = majorDelta < 0 ? -1 : 1, minorSign = minorDelta < 0 ? -1 : 1;
    const i64 majorSize = xMajor ? TBitmap::Width : TBitmap::Height;
    const i64 minorSize = xMajor ? TBitmap::Height : TBitmap::Width;

    // The steps whose major coordinate lies in 0 … majorSize − 1.
    i64 first = majorSign > 0 ? -majorStart : majorStart - (majorSize - 1);
    i64 last = majorSign > 0 ? majorSize - 1 - majorStart : majorStart;
    first = std::max<i64>(first, 0);
    last = std::min<i64>(last, n - 1);

    if (first > last)
        return;
    // offset(i) = floor((2·i·m + n) / (2·n)), kept as quotient and remainder: one 128-bit
    // division for the first visited step, then each step adds 2·m to the numerator.
    // Since m <= n, 2·m <= 2·n, so the remainder passes 2·n at most once per step.
    const i64 twoN = 2 * n, twoM = 2 * m;
    const i128 numerator = 2 * i128{first} * m + n;
    i64 offset = static_cast<i64>(numerator / twoN);
    i64 remainder = static_cast<i64>(numerator % twoN);
    const i64 firstOffset = offset;
    const Bgr bgr = toBgr(color);
    for (i64 i = first; i <= last; ++i) {
        if (i > first) {
            remainder += twoM;
            if (remainder >= twoN) {
                remainder -= twoN;
                ++offset;
            }
        }
        const i64 major = majorStart + majorSign * i;
        const i64 minor = minorStart + minorSign * offset;
        if (minor < 0 || minor >= minorSize)
            continue;
        paint(bitmap, xMajor ? major : minor, xMajor ? minor : major, bgr);
    }
    // The steps visited span these major coordinates and, the offset only ever growing,
    // these minor ones: a box around every pixel painted, cut down to the picture.
    const auto span = [](i64 a, i64 b, i64 size) {
        return std::pair{static_cast<int>(std::clamp<i64>(std::min(a, b), 0, size)),
                         static_cast<int>(std::clamp<i64>(std::max(a, b) + 1, 0, size))};
    };
    const auto [majorFrom, majorTo] = span(majorStart + majorSign * first, majorStart + majorSign * last, majorSize);
    const auto [minorFrom, minorTo] =
        span(minorStart + minorSign * firstOffset, minorStart + minorSign * offset, minorSize);
    bitmap.markWritten(xMajor ? PixelArea{majorFrom, minorFrom, majorTo, minorTo}
                              : PixelArea{minorFrom, majorFrom, minorTo, majorTo});
}

// A wide stroke is the capsule around the segment: pixel (px, py) is painted when its
// centre lies within width / 2 of the segment, the boundary included. Both end points
// belong to the segment, so the ends are round and a zero-length stroke is a round dot.
// For an even width the segment is shifted by (−1/2, −1/2), so that a horizontal stroke
// on row y covers rows y − width/2 … y + width/2 − 1 (an odd width covers
// y − (width−1)/2 … y + (width−1)/2): exactly `width` rows, vertical strokes alike.
// The test runs in doubled coordinates, where pixel centres are 2p, the end points
// 2a − s (s = 1 for an even width, else 0) and the radius is the width, and it is
// decided exactly: squared distances to an end point in 128 bits, the distance to the
// segment's interior as cross² <= width² · |D|² in 256 bits.
void rasterWideLine(TBitmap& bitmap, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                    std::int32_t width, TColor color)
{
    const i64 s = width % 2 == 0 ? 1 : 0;
    const i64 ax = 2 * i64{x0} - s, ay = 2 * i64{y0} - s;
    const i64 bx = 2 * i64{x1} - s, by = 2 * i64{y1} - s;
    const i64 radius = width;
    const i64 dx = bx - ax, dy = by - ay;
    const i128 length2 = i128{dx} * dx + i128{dy} * dy;
    const i128 radius2 = i128{radius} * radius;
    const U256 perpendicularLimit = multiply(u128(radius2), u128(length2));

    // The capsule's bounding box, cut down to the picture.
    const i64 left = std::max<i64>(ceilDiv(std::min(ax, bx) - radius, 2), 0);
    const i64 right = std::min<i64>(floorDiv(std::max(ax, bx) + radius, 2), TBitmap::Width - 1);
    const i64 top = std::max<i64>(ceilDiv(std::min(ay, by) - radius, 2), 0);
    const i64 bottom = std::min<i64>(floorDiv(std::max(ay, by) + radius, 2), TBitmap::Height - 1);

    const Bgr bgr = toBgr(color);
    for (i64 py = top; py <= bottom; ++py) {
        for (i64 px = left; px <= right; ++px) {
            const i64 vx = 2 * px - ax, vy = 2 * py - ay;
            const i128 along = i128{vx} * dx + i128{vy} * dy;
            bool inside;
            if (along <= 0) {
                inside = i128{vx} * vx + i128{vy} * vy <= radius2;
            } else if (along >= length2) {
                const i64 wx = 2 * px - bx, wy = 2 * py - by;
                inside = i128{wx} * wx + i128{wy} * wy <= radius2;
            } else {
                const u128 cross = magnitude(i128{vx} * dy - i128{vy} * dx);
                inside = lessOrEqual(multiply(cross, cross), perpendicularLimit);
            }
            if (inside)
                paint(bitmap, px, py, bgr);
        }
    }
    // The box visited, which holds every pixel painted.
    bitmap.markWritten({static_cast<int>(left), static_cast<int>(top), static_cast<int>(right + 1),
                        static_cast<int>(bottom + 1)});
}

namespace {

// Fills an area that lies inside the picture.
void fillArea(TBitmap& bitmap, const PixelArea& area, Bgr bgr)
{
    const i64 l = area.left, r = area.right, t = area.top, b = area.bottom;
    const auto rowBytes = static_cast<std::size_t>(r - l) * TBitmap::BytesPerPixel;
    std::uint8_t* first = bitmap.rowForWriting(static_cast<int>(t)) + l * TBitmap::BytesPerPixel;
    const bool wholeRows = l == 0 && r == TBitmap::Width; // rows lie next to each other in memory
    const auto rows = static_cast<std::size_t>(b - t);
    if (bgr.b == bgr.g && bgr.g == bgr.r) {
        // A grey: every byte is the same, so clearing a picture is a memset.
        if (wholeRows) {
            std::memset(first, bgr.b, rowBytes * rows);
            return;
        }
        std::memset(first, bgr.b, rowBytes);
    } else {
        for (i64 x = l; x < r; ++x)
            paint(bitmap, x, t, bgr);
    }
    if (wholeRows) {
        // Copy what is done onto what follows, doubling each time.
        for (std::size_t done = rowBytes, total = rowBytes * rows; done < total;) {
            const std::size_t chunk = std::min(done, total - done);
            std::memcpy(first + done, first, chunk);
            done += chunk;
        }
        return;
    }
    for (i64 y = t + 1; y < b; ++y)
        std::memcpy(bitmap.rowForWriting(static_cast<int>(y)) + l * TBitmap::BytesPerPixel, first, rowBytes);
}

} // namespace

void rasterFill(TBitmap& bitmap, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                TColor color)
{
    const i64 l = std::max<i64>(left, 0), r = std::min<i64>(right, TBitmap::Width);
    const i64 t = std::max<i64>(top, 0), b = std::min<i64>(bottom, TBitmap::Height);
    if (l >= r || t >= b)
        return;
    const Bgr bgr = toBgr(color);
    const PixelArea area{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
    if (l == 0 && t == 0 && r == TBitmap::Width && b == TBitmap::Height) {
        // Clearing a picture to the colour it was last cleared to rewrites only what was
        // drawn on it since.
        const PixelArea differing = bitmap.differingFromFill(bgr);
        if (!differing.empty())
            fillArea(bitmap, differing, bgr);
        bitmap.markWritten(differing);
        bitmap.filledWhole(bgr);
        return;
    }
    fillArea(bitmap, area, bgr);
    bitmap.markWritten(area);
}
