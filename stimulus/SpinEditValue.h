#pragma once
// The value rule of the integer spin boxes, apart from any widget: reading converts the
// text and gives 0 (the lower limit) for a text that is not an integer, without failing;
// writing gives the plain decimal text.
#include <cstdint>
#include <string>

std::int32_t spinEditValue(const std::string& text);
std::string spinEditText(std::int32_t value);
