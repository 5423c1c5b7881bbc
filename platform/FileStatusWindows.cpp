#include "platform/FileStatus.h"

#include <windows.h>

#include "platform/WideText.h"

FileStatus fileStatus(const std::string& path)
{
    FileStatus result;
    const DWORD attributes = GetFileAttributesW(wideFromUtf8(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return result;
    result.exists = true;
    result.regular = (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    result.readOnly = result.regular && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    return result;
}

int replaceByRename(const std::string& from, const std::string& to)
{
    // Write-through: the move is on the disk when the call returns, as the data before it.
    if (MoveFileExW(wideFromUtf8(from).c_str(), wideFromUtf8(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return static_cast<int>(GetLastError());
}

void removeFile(const std::string& path)
{
    DeleteFileW(wideFromUtf8(path).c_str());
}
