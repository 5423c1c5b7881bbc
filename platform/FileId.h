#pragma once
// A file's identity on this machine, the same under every name that leads to it (a link,
// another spelling of the path): Linux, the device and the inode; Windows, the volume's
// serial number and the file's index.
#include <cstdint>
#include <optional>
#include <string>

struct FileId {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileId&) const = default;
};

// Nothing when the path leads to no file that can be asked.
std::optional<FileId> fileIdOf(const std::string& path);
