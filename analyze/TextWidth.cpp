/*
 * Measures UTF-8 text in terminal columns and pads it with spaces, so table columns holding kana
 * or kanji line up.
 */
#include "analyze/TextWidth.h"

#include "report/WideCharacters.h"

std::size_t displayWidth(std::string_view text)
{
    std::size_t width = 0;
    for (const char32_t c : codePoints(text))
        width += isWideCharacter(c) ? 2 : 1;
    return width;
}

std::string padRight(const std::string& text, std::size_t width)
{
    const std::size_t w = displayWidth(text);
    // Wider text is returned whole, never cut; "佐藤" (4 columns) padded to 6 gains two spaces.
    return w >= width ? text : text + std::string(width - w, ' ');
}

std::string padLeft(const std::string& text, std::size_t width)
{
    const std::size_t w = displayWidth(text);
    return w >= width ? text : std::string(width - w, ' ') + text;
}
