#include "stimulus/FileReplace.h"

#include <atomic>
#include <filesystem>
#include <system_error>

#include "platform/FileSizeSignal.h"
#include "platform/FileStatus.h"
#include "platform/OutputFile.h"
#include "platform/ProcessInfo.h"
#include "platform/SystemError.h"
#include "platform/Utf8Path.h"
#include "runtime/Exceptions.h"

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
    const std::filesystem::path name = pathFromUtf8(path);
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(name, error))) {
        const std::filesystem::path target = std::filesystem::weakly_canonical(name, error);
        if (!error)
            return utf8FromPath(target);
    }
    return path;
}

std::string base36(unsigned long long value)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[value % 36]);
        value /= 36;
    } while (value != 0);
    return digits;
}

// A fresh name in the target's folder, hidden, that no other writer uses at the same time:
// short, so that a path near the system's limit still has room for it (".~1x3k.0.tmp").
std::string temporaryName(const std::string& target)
{
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path path = pathFromUtf8(target);
    const std::string name = ".~" + base36(static_cast<unsigned long long>(currentProcessId())) + "." + base36(counter++) + ".tmp";
    return utf8FromPath(path.parent_path() / pathFromUtf8(name));
}

} // namespace

void writeFileInPlace(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    // A NUL character would cut the name short and create another file than the one named.
    // A file marked read-only is not replaced, even by a user whose rights would let the
    // system open it for writing anyway.
    OutputFile file;
    if (path.empty() || path.find('\0') != std::string::npos || fileStatus(path).readOnly ||
        file.open(path, OutputFile::Mode::Replace) != 0)
        failCreate(path);
    int error = file.writeAll(bytes.data(), bytes.size());
    if (const int closeError = file.close(); closeError != 0 && error == 0)
        error = closeError;
    if (error != 0)
        failWrite(path, error);
}

void replaceFile(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    // A NUL character would cut the name short and create another file than the one named.
    if (path.empty() || path.find('\0') != std::string::npos)
        failCreate(path);
    const std::string target = resolvedTarget(path);
    const FileStatus old = fileStatus(target);
    if (old.exists && !old.regular) {
        writeFileInPlace(bytes, path);
        return;
    }
    if (old.readOnly)
        failCreate(path);
    ignoreFileSizeSignal();

    std::string temporary;
    OutputFile file;
    int error = 0;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryName(target);
        error = file.open(temporary, OutputFile::Mode::Temporary);
        if (!isAlreadyExistsError(error))
            break;
    }
    if (error != 0)
        failCreate(path);

    error = file.writeAll(bytes.data(), bytes.size());
    // The replaced file's permissions stay; a new one has those the umask gives.
    if (error == 0 && old.exists)
        error = file.keepPermissions(old);
    if (error == 0)
        error = file.reveal();
    if (error == 0)
        error = file.sync();
    if (const int closeError = file.close(); closeError != 0 && error == 0)
        error = closeError;
    const bool renaming = error == 0;
    if (renaming)
        error = replaceByRename(temporary, target);
    if (error != 0) {
        removeFile(temporary);
        // A name the system refuses (too long, a character it does not take) is known only
        // at the rename: the file could not be created.
        if (renaming && !old.exists)
            failCreate(path);
        failWrite(path, error);
    }
}
