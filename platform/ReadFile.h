#pragma once
// Reading a plain file's bytes. A named pipe or a device is never waited on: only a plain
// file is read.
#include <cstddef>
#include <limits>
#include <string>

// The file's first `limit` bytes (all of them by default) into text. False, with text
// empty, when the path is no plain file or cannot be read.
bool readRegularFile(const std::string& path, std::string& text,
                     std::size_t limit = std::numeric_limits<std::size_t>::max());
