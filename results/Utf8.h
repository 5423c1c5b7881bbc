#pragma once
// Whether a text is well-formed UTF-8: no stray or missing continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
#include <string_view>

bool isValidUtf8(std::string_view text);
