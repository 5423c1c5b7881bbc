/*
 * Because the read goes through tryStrToInt, "$1F" gives 31, " -5" gives -5 and "abc" gives 0.
 */
#include "stimulus/SpinEditValue.h"

#include "stimulus/StrToInt.h"

std::int32_t spinEditValue(const std::string& text)
{
    std::int32_t value = 0;
    return tryStrToInt(text, value) ? value : 0;
}

std::string spinEditText(std::int32_t value)
{
    return std::to_string(value);
}
