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
    const std::filesystem::path name = pathFromUtf8(path);
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(name, error))) {
        const std::filesystem::path target = std::filesystem::weakly_canonical(name, error);
        if (!error)
            return utf8FromPath(target);
    }
    return path;
}

// A fresh name in the target's folder, hidden, that no other writer uses at the same time.
std::string temporaryName(const std::string& target, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path path = pathFromUtf8(target);
    const std::string name = "." + utf8FromPath(path.filename()) + "." + std::to_string(currentProcessId()) + "." +
                             std::to_string(counter++) + "." + std::to_string(attempt) + ".tmp";
    return utf8FromPath(path.parent_path() / pathFromUtf8(name));
}

} // namespace

void replaceFile(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    // A NUL character would cut the name short and create another file than the one named.
    if (path.empty() || path.find('\0') != std::string::npos)
        failCreate(path);
    const std::string target = resolvedTarget(path);
    const FileStatus old = fileStatus(target);
    if (old.exists && !old.regular) {
        saveFile(bytes, path);
        return;
    }
    if (old.readOnly)
        failCreate(path);
    ignoreFileSizeSignal();

    std::string temporary;
    OutputFile file;
    int error = 0;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryName(target, attempt);
        error = file.open(temporary, OutputFile::Mode::CreateNew);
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
        error = file.sync();
    if (const int closeError = file.close(); closeError != 0 && error == 0)
        error = closeError;
    if (error == 0)
        error = replaceByRename(temporary, target);
    if (error != 0) {
        removeFile(temporary);
        failWrite(path, error);
    }
}
