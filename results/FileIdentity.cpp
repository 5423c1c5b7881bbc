#include "results/FileIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "results/ResultsCsv.h"

bool sameFile(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool isResultsFile(const std::string& path)
{
    // Non-blocking: a named pipe with no writer is not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat status {};
    std::string start;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        const std::string header = resultsHeader();
        start.resize(utf8ByteOrderMark.size() + header.size());
        std::size_t got = 0;
        while (got < start.size()) {
            const ssize_t n = ::read(fd, start.data() + got, start.size() - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        start.resize(got);
    }
    ::close(fd);
    std::string_view text = start;
    if (text.substr(0, utf8ByteOrderMark.size()) == utf8ByteOrderMark)
        text.remove_prefix(utf8ByteOrderMark.size());
    return text.substr(0, resultsHeader().size()) == resultsHeader();
}
