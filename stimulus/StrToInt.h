#pragma once
// The one conversion of a box's or a cell's text to a signed 32-bit integer.
#include <cstdint>
#include <string>

// Accepts leading spaces, then either a signed decimal number ("-12", "+7", "007") or an
// unsigned hexadecimal one ("$1F", "x1F", "X1F", "0x1F", "0X1F", eight digits at most,
// taken as a 32-bit pattern). Anything else, an empty text included, raises EConvertError
// "'<text>' は整数ではありません" quoting the whole text (UTF-8).
std::int32_t StrToInt(const std::string& text);

// The conversion without the exception: false where StrToInt would raise.
bool tryStrToInt(const std::string& text, std::int32_t& value);
