/*
 * Implements AppendFile on one POSIX descriptor. open creates the file non-blocking, so a named
 * pipe without a reader fails at once. readyToAppend then checks for a regular file and drops the
 * non-blocking flag. flock keeps programs apart, and O_APPEND puts each write at the end.
 */
#include "platform/AppendFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

AppendFile::~AppendFile()
{
    close();
}

int AppendFile::open(const std::string& path)
{
    close();
    // Read and write on one descriptor: the beginning checked is the file appended to.
    // Non-blocking only while opening, so that a named pipe without a reader fails at once.
    fd_ = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    return fd_ < 0 ? errno : 0;
}

bool AppendFile::readyToAppend()
{
    struct stat status {};
    // Setting the flags to O_APPEND alone clears O_NONBLOCK while keeping appends; the order of
    // the && skips this step for anything but a regular file.
    return fd_ >= 0 && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) && ::fcntl(fd_, F_SETFL, O_APPEND) == 0;
}

void AppendFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

AppendFile::Lock AppendFile::tryLock()
{
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
        return Lock::Taken;
    // EWOULDBLOCK means another open file description holds the lock.
    return errno == EWOULDBLOCK ? Lock::Busy : Lock::Failed;
}

void AppendFile::unlock()
{
    ::flock(fd_, LOCK_UN);
}

std::int64_t AppendFile::size()
{
    struct stat status {};
    return ::fstat(fd_, &status) == 0 ? static_cast<std::int64_t>(status.st_size) : -1;
}

std::string AppendFile::readAt(std::int64_t offset, std::size_t count)
{
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        // pread reads at the given offset and retries on EINTR. End of file or an error ends the
        // loop, and the string keeps only what was read.
        const ssize_t n = ::pread(fd_, bytes.data() + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

std::int64_t AppendFile::append(std::string_view bytes, int& error)
{
    ssize_t written;
    do
        written = ::write(fd_, bytes.data(), bytes.size());
    while (written < 0 && errno == EINTR);
    error = written < 0 ? errno : 0;
    return written;
}

void AppendFile::takeBack(std::int64_t written)
{
    const off_t end = ::lseek(fd_, 0, SEEK_CUR);
    struct stat status {};
    // After an O_APPEND write, the position is the end of that write, and the file is cut only if
    // its size still equals that position. For example, 40 bytes written and ending at 1040, with
    // a size of 1040, is truncated to 1000.
    if (end >= written && ::fstat(fd_, &status) == 0 && status.st_size == end)
        (void)::ftruncate(fd_, end - written);
}

int AppendFile::syncData()
{
    return ::fdatasync(fd_) == 0 ? 0 : errno;
}

bool AppendFile::removed()
{
    struct stat status {};
    // No links left means the file was unlinked while it was still open.
    return ::fstat(fd_, &status) == 0 && status.st_nlink == 0;
}
