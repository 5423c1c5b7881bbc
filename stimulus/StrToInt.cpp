/*
 * Parses a 32-bit integer by hand. tryStrToInt skips leading spaces and dispatches on the first
 * character to parseDecimal or parseHex, and StrToInt turns a failure into EConvertError. An empty
 * or all-space text fails, and so does any trailing character, including a space.
 */
#include "stimulus/StrToInt.h"

#include "runtime/Exceptions.h"

namespace {

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigitValue(char c)
{
    if (isDecimalDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Digits from pos to the end; at least one, nothing else.
bool parseDecimal(const std::string& text, std::size_t pos, bool negative, std::int32_t& value)
{
    if (pos == text.size())
        return false;
    std::int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        // The loop stops before magnitude can pass 214748364 × 10 + 9, so a long run of digits
        // cannot overflow 64 bits. "2147483648" still gets through the loop and is judged below.
        if (!isDecimalDigit(text[pos]) || magnitude > 214748364)
            return false;
        magnitude = magnitude * 10 + (text[pos] - '0');
    }
    // The negative limit is one larger: "-2147483648" is accepted, while "2147483648" fails.
    if (negative ? magnitude > 2147483648LL : magnitude > 2147483647LL)
        return false;
    value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// Hexadecimal digits from pos to the end; at least one, at most eight significant ones.
bool parseHex(const std::string& text, std::size_t pos, std::int32_t& value)
{
    if (pos == text.size())
        return false;
    std::uint32_t pattern = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = hexDigitValue(text[pos]);
        // A pattern above 0x0FFFFFFF would lose its top digit on the next shift, so a ninth
        // significant digit fails. Leading zeros are not significant, so "$000000001" gives 1.
        if (digit < 0 || pattern > 0x0FFFFFFFu)
            return false;
        // For example, "$FFFFFFFF" fills all 32 bits and reads as -1.
        pattern = pattern << 4 | static_cast<std::uint32_t>(digit);
    }
    value = static_cast<std::int32_t>(pattern); // the 32-bit pattern as a signed number
    return true;
}

} // namespace

bool tryStrToInt(const std::string& text, std::int32_t& value)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    if (pos == text.size())
        return false;
    const char first = text[pos];
    // A sign allows only a decimal number, so "-$1F" and "+0x1" fail.
    if (first == '-' || first == '+')
        return parseDecimal(text, pos + 1, first == '-', value);
    if (first == '$' || first == 'x' || first == 'X')
        return parseHex(text, pos + 1, value);
    // The second-character check keeps "0" and "012" decimal. "0x" with nothing after it reaches
    // parseHex at the end and fails.
    if (first == '0' && pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
        return parseHex(text, pos + 2, value);
    return parseDecimal(text, pos, false, value);
}

std::int32_t StrToInt(const std::string& text)
{
    std::int32_t value = 0;
    if (!tryStrToInt(text, value))
        throw EConvertError(formatMessage("'%s' は整数ではありません", text));
    return value;
}
