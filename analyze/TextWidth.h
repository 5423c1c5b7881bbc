#pragma once
// How many terminal columns a UTF-8 text takes: two for the wide (East Asian) characters
// such as kana and kanji, one for the rest.
#include <cstddef>
#include <string>
#include <string_view>

std::size_t displayWidth(std::string_view text);

// The text padded with spaces to the given width, on the right (left-aligned) or left.
std::string padRight(const std::string& text, std::size_t width);
std::string padLeft(const std::string& text, std::size_t width);
