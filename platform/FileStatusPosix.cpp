/*
 * Describes a path through stat, which follows links, and renames or unlinks files, with errno as
 * the failure code.
 */
#include "platform/FileStatus.h"

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

FileStatus fileStatus(const std::string& path)
{
    struct stat status {};
    FileStatus result;
    if (::stat(path.c_str(), &status) != 0)
        return result;
    result.exists = true;
    result.regular = S_ISREG(status.st_mode);
    // Read-only means no write bit for owner, group or others: 0444 counts, 0644 does not.
    result.readOnly = result.regular && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    result.permissions = status.st_mode & 07777;
    return result;
}

int replaceByRename(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void removeFile(const std::string& path)
{
    ::unlink(path.c_str());
}
