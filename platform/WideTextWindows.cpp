#include "platform/WideText.h"

#include <windows.h>

std::wstring wideFromUtf8(const std::string& text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string utf8FromWide(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring widePathFromUtf8(const std::string& path)
{
    std::wstring wide = wideFromUtf8(path);
    if (wide.empty() || wide.starts_with(L"\\\\?\\") || wide.starts_with(L"\\\\.\\"))
        return wide;
    // Asked with no buffer, GetFullPathNameW gives the size including the terminating null, and
    // the second call gives the length without it; a length at or above that size means the answer
    // changed between the calls, and the plain path is kept.
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return wide;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return wide;
    full.resize(length);
    // MAX_PATH - 12 is 248, the folder limit, and it is used for files too: a full path of 100
    // characters comes back exactly as it was given.
    if (full.size() < MAX_PATH - 12 || full.starts_with(L"\\\\.\\"))
        return wide;
    // The prefix turns off the system's clean-up of the name, which GetFullPathNameW did.
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2); // \\server\share\…
    return L"\\\\?\\" + full;
}
