#pragma once
// The wide (East Asian) characters, such as kana and kanji: two columns in a terminal, a
// whole em in the plot's font. And the characters of a UTF-8 text one by one.
#include <string_view>
#include <vector>

bool isWideCharacter(char32_t c);

// The code points of a UTF-8 text (a byte that starts no character counts as itself).
std::vector<char32_t> codePoints(std::string_view text);
