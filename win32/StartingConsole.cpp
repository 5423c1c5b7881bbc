/*
 * Writes a text first to the inherited standard handle, then to the parent process's console
 * through CONOUT$; tellUser falls back to a message box when neither can be written to.
 */
#include "win32/StartingConsole.h"

#include <windows.h>

#include "win32/ErrorBox.h"
#include "win32/Utf16.h"

namespace {

bool writeTo(HANDLE output, const std::string& text)
{
    if (output == nullptr || output == INVALID_HANDLE_VALUE)
        return false;
    DWORD mode = 0;
    DWORD written = 0;
    // GetConsoleMode succeeds only on a console handle; WriteConsoleW takes UTF-16 whatever the
    // console's code page.
    if (GetConsoleMode(output, &mode)) {
        const std::wstring wide = toUtf16(text);
        return WriteConsoleW(output, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    }
    // Redirected into a file or a pipe: the bytes as they are, UTF-8.
    return WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

} // namespace

bool tellConsole(const std::string& text, bool isError)
{
    const DWORD which = isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    HANDLE inherited = GetStdHandle(which);
    // A handle of unknown type, or a failed write, falls through to the parent's console.
    if (inherited != nullptr && inherited != INVALID_HANDLE_VALUE && GetFileType(inherited) != FILE_TYPE_UNKNOWN &&
        writeTo(inherited, text))
        return true;
    // This succeeds only when the parent has a console, such as a command prompt.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        const bool written = writeTo(console, text);
        if (console != INVALID_HANDLE_VALUE)
            CloseHandle(console);
        return written;
    }
    return false;
}

void tellUser(const std::string& text, bool isError)
{
    if (tellConsole(text, isError))
        return;
    MessageBoxW(nullptr, toUtf16(text).c_str(), applicationTitle().c_str(),
                MB_OK | (isError ? MB_ICONERROR : MB_ICONINFORMATION));
}
