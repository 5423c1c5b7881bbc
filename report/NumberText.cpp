/*
 * Formats doubles with std::to_chars, which ignores the locale, so the decimal point is always a
 * dot.
 */
#include "report/NumberText.h"

#include <charconv>

std::string shortestText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string fixedText(double value, int decimals)
{
    char buffer[400]; // the largest double in fixed notation has 309 digits
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // A negative value that rounds to zero, such as -0.04 with one decimal, gives "-0.0"; only
    // such all-zero text loses its sign.
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-')
        text.erase(0, 1); // "-0.0" reads as "0.0"
    return text;
}
