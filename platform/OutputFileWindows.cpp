/*
 * Writes a file through a Win32 handle that other handles may only read while it is open. Open
 * picks CREATE_ALWAYS for Replace and CREATE_NEW otherwise, writeAll loops over WriteFile, and
 * reveal clears the hidden attribute a Temporary file starts with. Close resets the handle to
 * null, so the destructor and a later open never close it twice.
 */
#include "platform/OutputFile.h"

#include <windows.h>

#include "platform/FileStatus.h"
#include "platform/SystemError.h"
#include "platform/WideText.h"

OutputFile::~OutputFile()
{
    close();
}

int OutputFile::open(const std::string& path, Mode mode)
{
    // Any file still open is closed first, so one object can be opened again.
    close();
    const HANDLE file = CreateFileW(widePathFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    mode == Mode::Replace ? CREATE_ALWAYS : CREATE_NEW,
                                    mode == Mode::Temporary ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Saved first, because GetFileAttributesW below may overwrite the last error.
        const DWORD error = GetLastError();
        // A folder of that name: said as the folder it is.
        const DWORD attributes = GetFileAttributesW(widePathFromUtf8(path).c_str());
        // Only for Replace; CreateNew and Temporary keep the system's own code.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
            mode == Mode::Replace)
            return ERROR_DIRECTORY;
        return static_cast<int>(error);
    }
    handle_ = file;
    return 0;
}

int OutputFile::writeAll(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        // Each call asks for at most 0x40000000 bytes (1 GiB), so the DWORD cast never cuts; a 3
        // GiB block takes at least three calls.
        const DWORD asked = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(static_cast<HANDLE>(handle_), bytes, asked, &written, nullptr))
            return static_cast<int>(GetLastError());
        if (written == 0)
            return diskFullError();
        bytes += written;
        size -= written;
    }
    return 0;
}

int OutputFile::reveal()
{
    // The renamed file takes its attributes along: a saved file must not stay hidden.
    FILE_BASIC_INFO info{};
    info.FileAttributes = FILE_ATTRIBUTE_NORMAL; // the times stay as they are (0)
    return SetFileInformationByHandle(static_cast<HANDLE>(handle_), FileBasicInfo, &info, sizeof info)
               ? 0
               : static_cast<int>(GetLastError());
}

int OutputFile::keepPermissions(const FileStatus&)
{
    return 0;
}

int OutputFile::syncData()
{
    // Windows has no data-only flush here, so the full flush serves both.
    return sync();
}

int OutputFile::sync()
{
    return FlushFileBuffers(static_cast<HANDLE>(handle_)) ? 0 : static_cast<int>(GetLastError());
}

int OutputFile::close()
{
    if (!handle_)
        return 0;
    const int result = CloseHandle(static_cast<HANDLE>(handle_)) ? 0 : static_cast<int>(GetLastError());
    handle_ = nullptr;
    return result;
}
