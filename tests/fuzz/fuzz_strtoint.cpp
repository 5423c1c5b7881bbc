// Checks StrToInt against a plain model of the same rule, written another way: split the
// text into blanks, prefix and digits, then compare the digits as strings.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "runtime/Exceptions.h"
#include "stimulus/StrToInt.h"

namespace {

// True only for a non-empty text made wholly of the alphabet, so a bare prefix or sign with no
// digits after it is rejected.
bool allOf(const std::string& s, const char* alphabet)
{
    return !s.empty() && s.find_first_not_of(alphabet) == std::string::npos;
}

// Drops leading zeros so that lengths can be compared, e.g. "007" gives "7"; all zeros give "0".
std::string significant(const std::string& digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// Is the decimal text a (without leading zeros) at most b (same form)?
bool notAbove(const std::string& a, const std::string& b)
{
    // With no leading zeros, a longer text is the larger number, and equal lengths compare
    // character by character, e.g. "999" against "1000" gives 3 < 4, so true.
    return a.size() != b.size() ? a.size() < b.size() : a <= b;
}

std::optional<std::int32_t> model(const std::string& text)
{
    // Only spaces are skipped; an empty or all-space text is rejected.
    const auto start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::nullopt;
    const std::string s = text.substr(start);
    const char* const dec = "0123456789";
    const char* const hex = "0123456789abcdefABCDEF";

    std::string hexDigits;
    bool isHex = false;
    if (s[0] == '$' || s[0] == 'x' || s[0] == 'X') {
        hexDigits = s.substr(1);
        isHex = true;
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        hexDigits = s.substr(2);
        isHex = true;
    }
    if (isHex) {
        // Eight significant hex digits cover all 32 bits; leading zeros beyond them still pass.
        if (!allOf(hexDigits, hex) || significant(hexDigits).size() > 8)
            return std::nullopt;
        return static_cast<std::int32_t>(std::strtoull(hexDigits.c_str(), nullptr, 16));
    }

    const bool negative = s[0] == '-';
    // A lone "-" leaves no digits, which allOf rejects.
    const std::string digits = (s[0] == '-' || s[0] == '+') ? s.substr(1) : s;
    if (!allOf(digits, dec))
        return std::nullopt;
    const std::string magnitude = significant(digits);
    // The negative bound is one larger, so "-2147483648" is accepted while "2147483648" is not.
    if (!notAbove(magnitude, negative ? "2147483648" : "2147483647"))
        return std::nullopt;
    const long long value = std::stoll(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = model(text);
    try {
        const std::int32_t value = StrToInt(text);
        // Any accepted text must give exactly the model's value.
        if (!expected || *expected != value)
            std::abort();
    } catch (const EConvertError& e) {
        // An error is right only where the model rejects the text, and its message must quote the
        // whole input.
        if (expected || e.Message() != "'" + text + "' は整数ではありません")
            std::abort();
    }
    return 0;
}
