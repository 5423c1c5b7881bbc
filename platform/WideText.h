#pragma once
// Windows only: the program's UTF-8 texts as the UTF-16 the Windows calls take, and back.
// Never through the ANSI code page, so that Japanese names work on any system locale.
#include <string>

std::wstring wideFromUtf8(const std::string& text);
std::string utf8FromWide(const std::wstring& text);
