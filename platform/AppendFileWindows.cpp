#include "platform/AppendFile.h"

#include <windows.h>

#include "platform/WideText.h"

namespace {

HANDLE handleOf(void* handle)
{
    return static_cast<HANDLE>(handle);
}

// The lock is one byte far beyond any data: Windows locks block reads and writes of the
// bytes they cover, and this one must keep only other starting programs apart.
constexpr DWORD lockOffsetHigh = 0x7FFFFFFF;

} // namespace

AppendFile::~AppendFile()
{
    close();
}

int AppendFile::open(const std::string& path)
{
    close();
    const std::wstring name = widePathFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return ERROR_DIRECTORY;
    // Append data without write data: every write goes to the end of the file, after
    // whatever another program appended, in one piece.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | FILE_APPEND_DATA | FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return static_cast<int>(GetLastError());
    handle_ = file;
    return 0;
}

bool AppendFile::readyToAppend()
{
    BY_HANDLE_FILE_INFORMATION information{};
    return handle_ && GetFileType(handleOf(handle_)) == FILE_TYPE_DISK &&
           GetFileInformationByHandle(handleOf(handle_), &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void AppendFile::close()
{
    if (handle_)
        CloseHandle(handleOf(handle_));
    handle_ = nullptr;
}

AppendFile::Lock AppendFile::tryLock()
{
    OVERLAPPED at{};
    at.OffsetHigh = lockOffsetHigh;
    if (LockFileEx(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return Lock::Taken;
    return GetLastError() == ERROR_LOCK_VIOLATION ? Lock::Busy : Lock::Failed;
}

void AppendFile::unlock()
{
    OVERLAPPED at{};
    at.OffsetHigh = lockOffsetHigh;
    UnlockFileEx(handleOf(handle_), 0, 1, 0, &at);
}

std::int64_t AppendFile::size()
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(handleOf(handle_), &size) ? static_cast<std::int64_t>(size.QuadPart) : -1;
}

std::string AppendFile::readAt(std::int64_t offset, std::size_t count)
{
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED at{};
        const std::uint64_t place = static_cast<std::uint64_t>(offset) + done;
        at.Offset = static_cast<DWORD>(place);
        at.OffsetHigh = static_cast<DWORD>(place >> 32);
        DWORD n = 0;
        if (!ReadFile(handleOf(handle_), bytes.data() + done, static_cast<DWORD>(count - done), &n, &at) || n == 0)
            break;
        done += n;
    }
    bytes.resize(done);
    return bytes;
}

std::int64_t AppendFile::append(std::string_view bytes, int& error)
{
    DWORD written = 0;
    if (!WriteFile(handleOf(handle_), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        error = static_cast<int>(GetLastError());
        return -1;
    }
    error = 0;
    return written;
}

void AppendFile::takeBack(std::int64_t)
{
    // A handle that only appends cannot cut the file: a part written stays, and the reader
    // skips it as a row cut short.
}

int AppendFile::syncData()
{
    return FlushFileBuffers(handleOf(handle_)) ? 0 : static_cast<int>(GetLastError());
}

bool AppendFile::removed()
{
    FILE_STANDARD_INFO information{};
    return GetFileInformationByHandleEx(handleOf(handle_), FileStandardInfo, &information, sizeof information) &&
           (information.DeletePending || information.NumberOfLinks == 0);
}
