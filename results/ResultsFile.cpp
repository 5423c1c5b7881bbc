#include "results/ResultsFile.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"
#include "runtime/FileSizeSignal.h"
#include "runtime/SystemErrorText.h"

namespace {

// Holds the file's lock while the beginning is checked and a header written, so that two
// programs starting on one new file write one header. Another program's lock is waited on
// for a while only: past that, the file is used all the same.
class StartLock {
public:
    explicit StartLock(int fd) : fd_(fd)
    {
        using namespace std::chrono;
        const auto giveUp = steady_clock::now() + seconds(2);
        while (!(locked_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0) && errno == EWOULDBLOCK &&
               steady_clock::now() < giveUp)
            std::this_thread::sleep_for(milliseconds(10));
    }
    ~StartLock()
    {
        if (locked_)
            ::flock(fd_, LOCK_UN);
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
    int fd_;
    bool locked_ = false;
};

std::string readAt(int fd, off_t offset, std::size_t count)
{
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, bytes.data() + done, count - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

ResultsFile::ResultsFile(std::string path) : path_(std::move(path))
{
    ignoreFileSizeSignal();
    // Read and write on one descriptor: the beginning checked is the file appended to.
    // Non-blocking only while opening, so that a named pipe without a reader fails at once.
    fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    // Why a file could not be opened (no folder, no permission) helps the experimenter; a
    // folder or a device named instead of a file needs no more words.
    if (const int error = errno; fd_ < 0 && error != EISDIR)
        throw EResultsFileOpenError(formatMessage("ファイル %s を作成できません", path_), systemErrorText(error));
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) ||
        ::fcntl(fd_, F_SETFL, O_APPEND) != 0) {
        if (fd_ >= 0)
            ::close(fd_);
        throw EFCreateError(formatMessage("ファイル %s を作成できません", path_));
    }
    try {
        start();
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

ResultsFile::~ResultsFile()
{
    ::close(fd_);
}

// A new or empty file gets the header; an existing one is checked, and a last line cut off
// by a crash gets its line end before the first row so that no row joins it.
void ResultsFile::start()
{
    const StartLock lock(fd_);
    struct stat status {};
    if (::fstat(fd_, &status) != 0)
        throw EFCreateError(formatMessage("ファイル %s を作成できません", path_));
    const std::string header = resultsFileStart();
    if (status.st_size == 0) {
        try {
            writeWhole(header);
        } catch (const EWriteError&) {
            throw EFCreateError(formatMessage("ファイル %s を作成できません", path_));
        }
        return;
    }
    const std::string headerLine = header.substr(0, header.size() - 2);
    const std::string begin = readAt(fd_, 0, header.size());
    const std::string afterHeader = begin.substr(std::min(begin.size(), headerLine.size()));
    if (!begin.starts_with(headerLine) ||
        !(afterHeader.empty() || afterHeader == "\r\n" || afterHeader.starts_with("\n") ||
          (afterHeader == "\r" && status.st_size == static_cast<off_t>(begin.size()))))
        throw ENotResultsFile(formatMessage("ファイル %s は結果ファイルではありません（1 行目が結果ファイルの見出しと"
                                            "違います）。何も書き込んでいません",
                                            path_));
    const std::string last = readAt(fd_, status.st_size - 1, 1);
    if (last == "\r")
        firstLineBreak_ = "\n";
    else if (last != "\n")
        firstLineBreak_ = "\r\n";
}

void ResultsFile::append(std::string_view row)
{
    if (firstLineBreak_.empty()) {
        writeWhole(row);
        return;
    }
    writeWhole(firstLineBreak_ + std::string(row));
    firstLineBreak_.clear();
}

// One write, so that the bytes land together after whatever another program appended, then
// the data synced.
void ResultsFile::writeWhole(std::string_view bytes)
{
    ssize_t written;
    do
        written = ::write(fd_, bytes.data(), bytes.size());
    while (written < 0 && errno == EINTR);
    if (written < 0)
        failWrite(errno);
    if (static_cast<std::size_t>(written) < bytes.size()) {
        // Take the part back, but only while it is still the end of the file: a row another
        // program appended since must stay.
        const off_t end = ::lseek(fd_, 0, SEEK_CUR);
        struct stat status {};
        if (end >= written && ::fstat(fd_, &status) == 0 && status.st_size == end)
            (void)::ftruncate(fd_, end - written);
        failWrite(0, "途中までしか書き込めませんでした");
    }
    if (::fdatasync(fd_) != 0)
        failWrite(errno);
    // A file removed while open takes every row written to it along when it is closed.
    struct stat status {};
    if (::fstat(fd_, &status) == 0 && status.st_nlink == 0)
        failWrite(0, "ファイルが削除されました");
}

void ResultsFile::failWrite(int error, const char* what)
{
    throw EWriteError(formatMessage("ファイル %s に書き込めません", path_) + "（" + (what ? what : systemErrorText(error)) +
                      "）");
}
