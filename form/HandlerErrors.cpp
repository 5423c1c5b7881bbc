/*
 * Cuts at the last slash or backslash, then at the last dot unless it starts the name: "a.b.exe"
 * gives "a.b", and ".cfg" stays whole.
 */
#include "form/HandlerErrors.h"

std::string applicationTitleOf(const std::string& programPath)
{
    const auto slash = programPath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}
