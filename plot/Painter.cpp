/*
 * Shortens a text to a width by measuring ever shorter prefixes with "…" appended, removing one
 * whole UTF-8 character from the end on each try.
 */
#include "plot/Painter.h"

namespace {

// The start of the UTF-8 character before byte `end`.
std::size_t previousCharacter(const std::string& text, std::size_t end)
{
    // Callers pass an end above 0; stepping back over continuation bytes stops at the character's
    // lead byte or at the start of the text.
    std::size_t at = end - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

} // namespace

std::string elidedText(Painter& painter, const std::string& text, const PlotFont& font, double width)
{
    if (painter.measure(text, font).width <= width)
        return text;
    static const std::string ellipsis = "…";
    for (std::size_t end = text.size(); end > 0;) {
        end = previousCharacter(text, end);
        const std::string cut = text.substr(0, end) + ellipsis;
        if (painter.measure(cut, font).width <= width)
            return cut;
    }
    // Even "…" alone, the last prefix tried, is too wide.
    return {};
}
