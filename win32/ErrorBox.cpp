/*
 * Shows modal error boxes titled with the program file's name, owned by the given window, else by
 * the recorded experiment window, else by the active one.
 */
#include "win32/ErrorBox.h"

#include "win32/Utf16.h"

const std::wstring& applicationTitle()
{
    static const std::wstring title = [] {
        std::wstring path(MAX_PATH, L'\0');
        // When the path is cut, GetModuleFileNameW returns the buffer's full size; the buffer
        // doubles until the length fits below it.
        for (;;) {
            const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (length < path.size()) {
                path.resize(length);
                break;
            }
            path.resize(path.size() * 2);
        }
        return toUtf16(applicationTitleOf(toUtf8(path)));
    }();
    return title;
}

namespace {

HWND experimentWindow = nullptr;

} // namespace

void setErrorBoxOwner(HWND window)
{
    experimentWindow = window;
}

void showErrorBox(const std::string& message, HWND owner)
{
    // IsWindow keeps an experiment window that is already destroyed from owning the box.
    if (owner == nullptr && experimentWindow != nullptr && IsWindow(experimentWindow))
        owner = experimentWindow;
    if (owner == nullptr)
        owner = GetActiveWindow();
    MessageBoxW(owner, toUtf16(errorBoxText(message)).c_str(), applicationTitle().c_str(), MB_OK | MB_ICONERROR);
}
