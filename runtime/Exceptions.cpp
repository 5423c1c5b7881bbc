/*
 * Only the first "%s" is replaced; a format with none comes back unchanged.
 */
#include "runtime/Exceptions.h"

std::string formatMessage(const std::string& format, const std::string& text)
{
    const auto at = format.find("%s");
    if (at == std::string::npos)
        return format;
    return format.substr(0, at) + text + format.substr(at + 2);
}
