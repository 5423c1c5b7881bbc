#include "stimulus/BmpExport.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "runtime/Exceptions.h"
#include "canvas/TBitmap.h"

namespace {

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    put16(out, at, value & 0xFFFF);
    put16(out, at + 2, value >> 16);
}

// A file marked read-only (no write permission for anyone) is not replaced, even by a user
// whose rights would let the system open it for writing anyway.
bool isReadOnlyFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    constexpr fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return !error && fs::is_regular_file(status) && (status.permissions() & writable) == fs::perms::none;
}

// Opens the file for writing without ever waiting: a named pipe that no program reads
// refuses at once instead of holding the caller until one does. The writes that follow
// block as usual. -1 when the file cannot be opened.
int openForWriting(const std::string& path)
{
    int fd;
    do
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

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

constexpr std::uint32_t HeaderSize = 14 + 40;
constexpr std::uint32_t RowSize = (TBitmap::Width * 24 + 31) / 32 * 4; // 1200: no fill bytes
constexpr std::uint32_t ImageSize = RowSize * TBitmap::Height;
static_assert(HeaderSize + ImageSize == BmpFileSize);
static_assert(RowSize == TBitmap::RowBytes);

} // namespace

std::vector<std::uint8_t> encodeBmp(const TBitmap& picture)
{
    std::vector<std::uint8_t> out(BmpFileSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, BmpFileSize);      // bfSize
    put32(out, 10, HeaderSize);      // bfOffBits
    put32(out, 14, 40);              // biSize
    put32(out, 18, TBitmap::Width);  // biWidth
    put32(out, 22, TBitmap::Height); // biHeight: positive, rows bottom-up
    put16(out, 26, 1);               // biPlanes
    put16(out, 28, 24);              // biBitCount
    put32(out, 30, 0);               // biCompression: BI_RGB
    put32(out, 34, ImageSize);       // biSizeImage
    // biXPelsPerMeter, biYPelsPerMeter, biClrUsed, biClrImportant stay 0.

    // The picture already holds blue, green, red rows; only their order turns round.
    auto* row = out.data() + HeaderSize;
    for (int y = TBitmap::Height - 1; y >= 0; --y, row += RowSize)
        std::copy_n(picture.scanline(y), RowSize, row);
    return out;
}

void saveBmp(const TBitmap& picture, const std::string& path)
{
    saveFile(encodeBmp(picture), path);
}

void saveFile(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    // A NUL character would cut the name short and create another file than the one typed.
    const bool nameRefused = path.empty() || path.find('\0') != std::string::npos;
    const int file = nameRefused || isReadOnlyFile(path) ? -1 : openForWriting(path);
    if (file < 0)
        throw EFCreateError(formatMessage("ファイル %s を作成できません", path));
    const SigpipeHeld sigpipeHeld;
    const bool written = writeAll(file, bytes.data(), bytes.size());
    const bool closed = ::close(file) == 0;
    if (!written || !closed)
        throw EWriteError("ストリームへの書き込みエラー");
}
