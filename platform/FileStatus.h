#pragma once
// What is at a path before a file is written there (a link followed).
#include <string>

struct FileStatus {
    bool exists = false;
    bool regular = false;  // a plain file, not a folder, a pipe or a device
    bool readOnly = false; // a plain file marked read-only (no write permission for anyone)
    unsigned permissions = 0; // Linux: the mode's permission bits, kept when a file is replaced
};

FileStatus fileStatus(const std::string& path);

// Moves the finished file `from` over `to` in one step, replacing it: a reader sees the old
// file or the new one, never a part. 0 or the system's code.
int replaceByRename(const std::string& from, const std::string& to);

// Removes a file; a failure is not reported (used to clean up after a failed write).
void removeFile(const std::string& path);
