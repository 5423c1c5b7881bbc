/*
 * Reads a plain file through a handle that lets others read, write or delete it meanwhile,
 * accepting only a disk file that is not a folder.
 */
#include "platform/ReadFile.h"

#include <algorithm>

#include <windows.h>

#include "platform/WideText.h"

bool readRegularFile(const std::string& path, std::string& text, std::size_t limit)
{
    text.clear();
    const HANDLE file = CreateFileW(widePathFromUtf8(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information{};
    // Pipes and character devices report another file type than FILE_TYPE_DISK; a folder is
    // refused by its attribute.
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(file);
        return false;
    }
    char buffer[65536];
    bool done = true;
    while (text.size() < limit) {
        DWORD n = 0;
        // min keeps each request within the 64 KiB buffer, so the DWORD cast never cuts.
        const DWORD asked = static_cast<DWORD>(std::min(sizeof buffer, limit - text.size()));
        if (!ReadFile(file, buffer, asked, &n, nullptr)) {
            done = false;
            break;
        }
        if (n == 0)
            break;
        text.append(buffer, n);
    }
    CloseHandle(file);
    // A failed read leaves text empty, as the header promises.
    if (!done)
        text.clear();
    return done;
}
