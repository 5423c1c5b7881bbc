#pragma once
// Our texts are UTF-8; a Windows call takes UTF-16. The conversion happens only at the call.
#include <string>
#include <string_view>

std::wstring toUtf16(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);
