#pragma once
// Windows only: the program's UTF-8 texts as the UTF-16 the Windows calls take, and back.
// Never through the ANSI code page, so that Japanese names work on any system locale.
#include <string>

std::wstring wideFromUtf8(const std::string& text);
std::string utf8FromWide(const std::wstring& text);

// A file's path for the Windows file calls. One whose full form reaches the system's old
// limit (260 characters, 248 for a folder) is given in that full form with the prefix \\?\ in
// front, so that it works also where Windows' long paths are off (the manifests'
// longPathAware needs them on); a shorter one stays exactly as it is.
std::wstring widePathFromUtf8(const std::string& path);
