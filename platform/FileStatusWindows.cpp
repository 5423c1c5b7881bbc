#include "platform/FileStatus.h"

#include <windows.h>

#include "platform/SystemError.h"
#include "platform/WideText.h"

namespace {

constexpr ULONGLONG heldFileWaitMilliseconds = 500;

// Whether another program holds the file open without letting it be renamed or removed:
// the rename then says no more than ERROR_ACCESS_DENIED, as for a file without the right.
bool heldOpen(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    return isInUseError(static_cast<int>(GetLastError()));
}

} // namespace

FileStatus fileStatus(const std::string& path)
{
    FileStatus result;
    const DWORD attributes = GetFileAttributesW(widePathFromUtf8(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return result;
    result.exists = true;
    result.regular = (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    result.readOnly = result.regular && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    return result;
}

int replaceByRename(const std::string& from, const std::string& to)
{
    const std::wstring source = widePathFromUtf8(from);
    const std::wstring target = widePathFromUtf8(to);
    // A file held open (a spreadsheet showing the old table, a virus scanner reading the new
    // file for a moment) is tried again for a while; past that, it is said to be in use.
    const ULONGLONG giveUp = GetTickCount64() + heldFileWaitMilliseconds;
    for (;;) {
        // Write-through: the move is on the disk when the call returns, as the data before it.
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return 0;
        const DWORD error = GetLastError();
        const bool held = isInUseError(static_cast<int>(error)) ||
                          (error == ERROR_ACCESS_DENIED && (heldOpen(target) || heldOpen(source)));
        if (!held)
            return static_cast<int>(error);
        if (GetTickCount64() >= giveUp)
            return ERROR_SHARING_VIOLATION;
        Sleep(50);
    }
}

void removeFile(const std::string& path)
{
    DeleteFileW(widePathFromUtf8(path).c_str());
}
