/*
 * Converts a window's text to and from UTF-8 through the wide Win32 calls.
 */
#include "win32/WindowText.h"

#include "win32/Utf16.h"

std::string windowText(HWND window)
{
    // One extra character for the terminator GetWindowTextW writes.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    // Trims to the number of characters actually copied.
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return toUtf8(text);
}

void setWindowText(HWND window, const std::string& text)
{
    SetWindowTextW(window, toUtf16(text).c_str());
}
