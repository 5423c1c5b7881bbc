#include "stimulus/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/Exceptions.h"
#include "runtime/FileSizeSignal.h"
#include "runtime/SystemErrorText.h"
#include "stimulus/BmpExport.h"

namespace {

[[noreturn]] void failCreate(const std::string& path)
{
    throw EFCreateError(formatMessage("ファイル %s を作成できません", path));
}

[[noreturn]] void failWrite(const std::string& path, int error)
{
    throw EWriteError(formatMessage("ファイル %s に書き込めません", path) + "（" + systemErrorText(error) + "）");
}

// The file a name leads to: a symbolic link is followed, so that the link stays and the file
// it names is replaced. A name that does not exist yet stays as it is.
std::string resolvedTarget(const std::string& path)
{
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
        const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
        if (!error)
            return target.string();
    }
    return path;
}

// A fresh name in the target's folder, hidden, that no other writer uses at the same time.
std::string temporaryName(const std::string& target, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path path(target);
    const std::string name = "." + path.filename().string() + "." + std::to_string(::getpid()) + "." +
                             std::to_string(counter++) + "." + std::to_string(attempt) + ".tmp";
    return (path.parent_path() / name).string();
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size, int& error)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool isReadOnlyFile(const struct stat& status)
{
    return S_ISREG(status.st_mode) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

void replaceFile(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    // A NUL character would cut the name short and create another file than the one named.
    if (path.empty() || path.find('\0') != std::string::npos)
        failCreate(path);
    const std::string target = resolvedTarget(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        saveFile(bytes, path);
        return;
    }
    if (exists && isReadOnlyFile(old))
        failCreate(path);
    ignoreFileSizeSignal();

    std::string temporary;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = temporaryName(target, attempt);
        do
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        failCreate(path);

    int error = 0;
    bool done = writeAll(fd, bytes.data(), bytes.size(), error);
    // The replaced file's permissions stay; a new one has those the umask gives.
    if (done && exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        error = errno, done = false;
    if (done && ::fsync(fd) != 0)
        error = errno, done = false;
    if (::close(fd) != 0 && done)
        error = errno, done = false;
    if (done && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno, done = false;
    if (!done) {
        ::unlink(temporary.c_str());
        failWrite(path, error);
    }
}
