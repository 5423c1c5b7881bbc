/*
 * Identifies a file by the device and inode that stat gives after following links.
 */
#include "platform/FileId.h"

#include <sys/stat.h>

std::optional<FileId> fileIdOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileId{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}
