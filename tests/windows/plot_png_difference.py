#!/usr/bin/env python3
"""Compares the plot PNG of the Windows build with the Linux build's, in plain Python (zlib,
struct): both must decode (signature, chunks with their CRCs, IHDR, IDAT inflating to exactly
the rows' bytes), be of the same size, and show the same picture. Fonts are rasterised
differently by Qt and GDI+, shapes should not be: so the picture is judged by its marks.

  plot_png_difference.py LINUX.png WINDOWS.png

For each mark's own colour (plot/PlotStyle.h: every mark has one), the pixels of the Linux
picture in that colour must mostly have it in the Windows picture too, at most a pixel
away; and of all pixels, only a small share may differ by much (text, edges)."""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # colour type: samples per pixel

# The marks, as in PlotColours. The text (20, 20, 20) is left to the overall share, and so are
# the lines one pixel wide (frame, grid, axes): Qt smooths one across two pixels where it lies
# on a pixel's edge, wine's GDI+ draws thin pens unsmoothed, so their colour differs there.
MARKS = {
    "point": (30, 30, 30),
    "curve": (0, 114, 178),
    "PSE line": (213, 94, 0),
    "PSE band": (250, 222, 200),
    "test line": (0, 158, 115),
    "bracket": (226, 226, 240),
}
MARK_PICK = 4           # per channel, for a Linux pixel to be in a mark's colour (its inside)
MARK_TOLERANCE = 24     # per channel, for a Windows pixel near it to be in that colour
MARK_SHARE_NEEDED = 0.9 # of a mark's pixels found again
DIFF_TOLERANCE = 64     # per channel, for a pixel to count as different
DIFF_SHARE_ALLOWED = 0.08


def fail(message):
    print(message)
    sys.exit(1)


def decode(path):
    data = open(path, "rb").read()
    if data[:8] != SIGNATURE:
        fail(f"{path}: not a PNG (signature)")
    pos, header, idat, ended = 8, None, b"", False
    while pos < len(data):
        if pos + 12 > len(data):
            fail(f"{path}: a chunk cut short")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            fail(f"{path}: chunk {kind!r} has a wrong CRC")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            ended = True
            break
        pos += 12 + length
    if header is None or not ended:
        fail(f"{path}: no IHDR or no IEND")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace != 0:
        fail(f"{path}: depth {depth}, colour type {colour}, interlace {interlace}: not 8-bit, not interlaced")
    bpp = CHANNELS[colour]
    stride = width * bpp
    raw = zlib.decompress(idat)
    if len(raw) != height * (stride + 1):
        fail(f"{path}: IDAT inflates to {len(raw)} bytes, not {height * (stride + 1)}")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 255
        elif kind == 2:
            row = bytearray((a + b) & 255 for a, b in zip(row, previous))
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - bpp] if i >= bpp else 0
                b = previous[i]
                c = previous[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            fail(f"{path}: row {y} has filter {kind}")
        rows.append(row)
        previous = row
    # As RGB triples, whatever the colour type.
    def rgb(row):
        if bpp >= 3:
            return [tuple(row[i:i + 3]) for i in range(0, stride, bpp)]
        return [(row[i],) * 3 for i in range(0, stride, bpp)]
    return width, height, [rgb(r) for r in rows]


def near(a, b, tolerance):
    return abs(a[0] - b[0]) <= tolerance and abs(a[1] - b[1]) <= tolerance and abs(a[2] - b[2]) <= tolerance


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    lw, lh, linux = decode(sys.argv[1])
    ww, wh, windows = decode(sys.argv[2])
    if (lw, lh) != (ww, wh):
        fail(f"sizes differ: Linux {lw} x {lh}, Windows {ww} x {wh}")
    different = sum(1 for y in range(lh) for x in range(lw) if not near(linux[y][x], windows[y][x], DIFF_TOLERANCE))
    share = different / (lw * lh)
    good = share <= DIFF_SHARE_ALLOWED
    print(f"size {lw} x {lh}; pixels differing by more than {DIFF_TOLERANCE}: {different} ({share:.2%}, "
          f"at most {DIFF_SHARE_ALLOWED:.0%} allowed)")
    for name, colour in MARKS.items():
        total = found = 0
        for y in range(lh):
            for x in range(lw):
                if not near(linux[y][x], colour, MARK_PICK):
                    continue
                total += 1
                if any(near(windows[v][u], colour, MARK_TOLERANCE)
                       for v in range(max(0, y - 1), min(lh, y + 2)) for u in range(max(0, x - 1), min(lw, x + 2))):
                    found += 1
        if total == 0:
            # Not in this plot (no undetermined slope, say); every plot has points and a curve.
            good = good and name not in ("point", "curve")
            print(f"{name}: not in the Linux picture")
            continue
        mark_share = found / total
        ok = mark_share >= MARK_SHARE_NEEDED
        good = good and ok
        print(f"{name}: {found} of {total} pixels found again ({mark_share:.1%})" + ("" if ok else "  <- too few"))
    sys.exit(0 if good else 1)


main()
