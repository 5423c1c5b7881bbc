#pragma once
// The advance widths of the SVG's font, IPAPGothic, in thousandths of the pixel size, for the
// characters the plain painter measures one by one (ASCII, a few signs, kana, full-width
// signs); made by plotqt/make_font_widths.cpp.
#include <cstddef>

namespace fontwidths {

struct CharacterWidth {
    char32_t character;
    int width;
};

extern const int Ascent;
extern const int Descent;
// Sorted by character; the bold face (drawn thicker by the system) has the same advances.
extern const CharacterWidth Regular[];
extern const std::size_t RegularCount;

} // namespace fontwidths
