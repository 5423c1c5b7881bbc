/*
 * Identifies a file by opening it with no access rights and reading its volume serial number and
 * its index, joined from two 32-bit halves.
 */
#include "platform/FileId.h"

#include <windows.h>

#include "platform/WideText.h"

std::optional<FileId> fileIdOf(const std::string& path)
{
    // No access asked, only the file's information; a folder opens with backup semantics.
    const HANDLE file = CreateFileW(widePathFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information);
    // Closed before the check, so a failed query leaves no handle open.
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    // Example: high half 1 and low half 5 give index 0x100000005.
    return FileId{information.dwVolumeSerialNumber,
                  (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}
