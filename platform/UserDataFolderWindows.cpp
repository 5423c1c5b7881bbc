/*
 * Builds the program's data folder from LOCALAPPDATA, or from USERPROFILE plus AppData\Local where
 * that is unset, reading both variables as UTF-16 and returning the path as UTF-8.
 */
#include "platform/UserDataFolder.h"

#include <windows.h>

#include "platform/WideText.h"

namespace {

std::wstring environment(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    // The sizing call counted the terminating null and the filling call returns the length without
    // it, so the resize drops the null; a length not below the size means the variable grew
    // between the calls, and the value is emptied.
    value.resize(length < size ? length : 0);
    return value;
}

} // namespace

std::string userDataFolder()
{
    std::wstring local = environment(L"LOCALAPPDATA");
    if (local.empty()) {
        local = environment(L"USERPROFILE");
        if (!local.empty())
            local += L"\\AppData\\Local";
    }
    return utf8FromWide(local + L"\\mullerlyer");
}
