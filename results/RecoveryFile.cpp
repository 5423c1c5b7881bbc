#include "results/RecoveryFile.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "results/ResultsCsv.h"
#include "runtime/SystemErrorText.h"
#include "runtime/Exceptions.h"

namespace fs = std::filesystem;

namespace {

std::string fileTime(std::chrono::system_clock::time_point now)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Writes the whole text into a new file; 0 when it is on the disk, else the errno. A file
// begun and not finished is removed.
int writeNew(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        return errno;
    int error = 0;
    for (std::size_t done = 0; done < text.size() && error == 0;) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            error = errno;
        else if (n == 0)
            error = EIO;
    }
    if (error == 0 && ::fdatasync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(path.c_str());
    return error;
}

// Writes into the folder under the name, or the name with -2, -3, … where that exists;
// returns the path, or sets error and returns nothing.
std::string writeInto(const fs::path& folder, const std::string& name, const std::string& text, int& error)
{
    for (int n = 1; n < 100; ++n) {
        const fs::path path = folder / (name + (n == 1 ? "" : "-" + std::to_string(n)) + ".csv");
        error = writeNew(path.string(), text);
        if (error == 0)
            return path.string();
        if (error != EEXIST)
            return {};
    }
    return {};
}

} // namespace

std::string userDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only as an absolute path; a relative one is ignored, as desktop
    // programs do.
    if (dataHome && dataHome[0] == '/')
        return (fs::path(dataHome) / "mullerlyer").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home ? home : "") / ".local" / "share" / "mullerlyer").string();
}

std::string writeRecoveryFile(const std::string& resultsPath, const std::vector<Judgment>& judgments,
                              std::chrono::system_clock::time_point now, const std::string& dataFolder)
{
    std::string text = resultsFileStart();
    for (const Judgment& j : judgments)
        text += resultsRow(j);
    const fs::path results(resultsPath);
    const std::string name = results.stem().string() + ".recovered-" + fileTime(now);
    const fs::path beside = results.has_parent_path() ? results.parent_path() : fs::path(".");

    int besideError = 0;
    if (std::string path = writeInto(beside, name, text, besideError); !path.empty())
        return path;
    std::error_code ignored;
    fs::create_directories(dataFolder, ignored);
    int dataError = 0;
    if (std::string path = writeInto(dataFolder, name, text, dataError); !path.empty())
        return path;
    throw EWriteError("回復ファイルを書き込めません（" + beside.string() + ": " + systemErrorText(besideError) + "、" +
                      dataFolder + ": " + systemErrorText(dataError) + "）");
}
