/*
 * Chooses the font family once per run: Yu Gothic UI when the screen's font enumeration finds it,
 * otherwise MS UI Gothic.
 */
#include "plotwin/WindowsUiFont.h"

#include <windows.h>

#include <cwchar>

namespace {

// Returning zero stops the enumeration at the first family found, after setting the flag that
// found points to.
int CALLBACK foundFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool installed(const wchar_t* family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, family, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, foundFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

const wchar_t* windowsUiFontFamily()
{
    // Fonts are not installed while the program runs often enough to look twice.
    static const wchar_t* const family = installed(L"Yu Gothic UI") ? L"Yu Gothic UI" : L"MS UI Gothic";
    return family;
}
