/*
 * Reads one sequence at a time: the lead byte sets its length and the range allowed for the second
 * byte, and every later byte must be of the form 10xxxxxx.
 */
#include "results/Utf8.h"

bool isValidUtf8(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80; // the range of the byte after the lead (Unicode table 3-7)
        unsigned char high = 0xBF;
        // C0 and C1 are left out because they could only encode overlong two-byte forms of ASCII.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 with a second byte below A0 would be overlong, and ED above 9F would encode the
            // surrogates U+D800 … U+DFFF.
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // F0 below 90 would be overlong, and F4 above 8F would go past U+10FFFF.
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // The length is checked first, so a truncated sequence such as E3 81 at the end is refused
        // without reading past the text.
        if (text.size() - i < length || byte(i + 1) < low || byte(i + 1) > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}
