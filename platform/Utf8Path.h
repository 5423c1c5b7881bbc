#pragma once
// Paths are UTF-8 text inside the program. A std::filesystem::path made from a plain string
// would read it in the ANSI code page on Windows: these read and give UTF-8 on every system.
#include <filesystem>
#include <string>

std::filesystem::path pathFromUtf8(const std::string& text);
std::string utf8FromPath(const std::filesystem::path& path);
