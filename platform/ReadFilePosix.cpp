/*
 * Reads a plain file with POSIX calls, checking the type through the opened descriptor itself so
 * that the type checked is the file being read.
 */
#include "platform/ReadFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool readRegularFile(const std::string& path, std::string& text, std::size_t limit)
{
    text.clear();
    // Non-blocking, so that a named pipe nobody writes to is refused instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    char buffer[65536];
    // Each read asks for the smaller of the buffer and what is left below limit; with limit 100000
    // the second read asks for 34464 bytes.
    while (text.size() < limit) {
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ::close(fd);
            text.clear();
            return false;
        }
    }
    ::close(fd);
    return true;
}
