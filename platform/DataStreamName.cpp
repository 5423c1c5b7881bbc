/*
 * Looks for a colon after an optional device prefix and drive letter, the only place where a colon
 * leaves the path a plain file's name.
 */
#include "platform/DataStreamName.h"

namespace {

bool isDriveLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool hasDataStreamColon(const std::string& path)
{
    std::string::size_type from = 0;
    // \\?\C:\… and \\.\C:\… name the same drive as C:\….
    if (path.starts_with("\\\\?\\") || path.starts_with("\\\\.\\") || path.starts_with("//?/") ||
        path.starts_with("//./"))
        from = 4;
    // Example: \\?\C:\a.csv:x skips four bytes, then two for C:, and the search finds the colon at
    // index 12.
    if (path.size() >= from + 2 && isDriveLetter(path[from]) && path[from + 1] == ':')
        from += 2;
    return path.find(':', from) != std::string::npos;
}
