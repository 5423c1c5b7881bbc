#include "platform/OutputFile.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileStatus.h"
#include "platform/SystemError.h"

namespace {

// A pipe whose reader goes away in the middle would end the program with SIGPIPE. While
// this lives the signal is held back, so that the write fails with EPIPE and is reported
// like any other failed write; a SIGPIPE that the write raised is taken away again.
class SigpipeHeld {
public:
    SigpipeHeld()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
        pendingBefore_ = isPending();
    }
    ~SigpipeHeld()
    {
        if (!pendingBefore_ && isPending()) {
            const timespec none{};
            sigtimedwait(&pipe_, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    bool isPending() const
    {
        sigset_t pending;
        sigpending(&pending);
        return sigismember(&pending, SIGPIPE) == 1;
    }
    sigset_t pipe_;
    sigset_t previous_;
    bool pendingBefore_ = false;
};

} // namespace

OutputFile::~OutputFile()
{
    close();
}

int OutputFile::open(const std::string& path, Mode mode)
{
    close();
    if (mode == Mode::CreateNew || mode == Mode::Temporary) {
        do
            fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        while (fd_ < 0 && errno == EINTR);
        return fd_ < 0 ? errno : 0;
    }
    // Opened without waiting for a pipe's reader; the writes that follow block as usual.
    do
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        return errno;
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        close();
        return error;
    }
    return 0;
}

int OutputFile::writeAll(const void* data, std::size_t size)
{
    const SigpipeHeld sigpipeHeld;
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : diskFullError();
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int OutputFile::reveal()
{
    return 0;
}

int OutputFile::keepPermissions(const FileStatus& old)
{
    return ::fchmod(fd_, old.permissions) == 0 ? 0 : errno;
}

int OutputFile::syncData()
{
    return ::fdatasync(fd_) == 0 ? 0 : errno;
}

int OutputFile::sync()
{
    return ::fsync(fd_) == 0 ? 0 : errno;
}

int OutputFile::close()
{
    if (fd_ < 0)
        return 0;
    const int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
}
