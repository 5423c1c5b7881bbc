/*
 * Builds a complete results file in memory (byte order mark, header, one row per judgment) and
 * writes it as a new file named from the results file's stem plus the local time. It tries the
 * results file's own folder first, then dataFolder. In each folder writeInto tries the plain name
 * and then numbered names, and writeNew creates, writes, syncs and closes one candidate, deleting
 * it if any step fails. If both folders fail, both system reasons go into the thrown EWriteError.
 */
#include "results/RecoveryFile.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/FileStatus.h"
#include "platform/LocalTime.h"
#include "platform/OutputFile.h"
#include "platform/SystemError.h"
#include "platform/Utf8Path.h"
#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"

namespace fs = std::filesystem;

namespace {

std::string fileTime(std::chrono::system_clock::time_point now)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    long offset = 0;
    localTime(seconds, local, offset);
    char text[32];
    // The stamp is 15 characters, well within the buffer; 10:30:00 on 17 December 2026 gives
    // 20261217-103000.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Writes the whole text into a new file; 0 when it is on the disk, else the system's code.
// A file begun and not finished is removed.
int writeNew(const std::string& path, const std::string& text)
{
    OutputFile file;
    if (const int error = file.open(path, OutputFile::Mode::CreateNew); error != 0)
        return error;
    int error = file.writeAll(text.data(), text.size());
    if (error == 0)
        error = file.syncData();
    // A close error is kept only when writing and syncing succeeded, so the first failure's code
    // is the one returned.
    if (const int closeError = file.close(); closeError != 0 && error == 0)
        error = closeError;
    // CreateNew means the file is one this call made, so removing it deletes no one else's data.
    if (error != 0)
        removeFile(path);
    return error;
}

// Writes into the folder under the name, or the name with -2, -3, … where that exists;
// returns the path, or sets error and returns nothing.
std::string writeInto(const fs::path& folder, const std::string& name, const std::string& text, int& error)
{
    // Names are tried up to 99 times: run1.recovered-20261217-103000.csv, then -2.csv, and so on
    // up to -99.csv. After that, error still holds the last already-exists code.
    for (int n = 1; n < 100; ++n) {
        const fs::path path = folder / pathFromUtf8(name + (n == 1 ? "" : "-" + std::to_string(n)) + ".csv");
        error = writeNew(utf8FromPath(path), text);
        if (error == 0)
            return utf8FromPath(path);
        // Any error other than "already exists" ends the search in this folder at once.
        if (!isAlreadyExistsError(error))
            return {};
    }
    return {};
}

} // namespace

std::string writeRecoveryFile(const std::string& resultsPath, const std::vector<Judgment>& judgments,
                              std::chrono::system_clock::time_point now, const std::string& dataFolder)
{
    std::string text = resultsFileStart();
    for (const Judgment& j : judgments)
        text += resultsRow(j);
    const fs::path results = pathFromUtf8(resultsPath);
    const std::string name = utf8FromPath(results.stem()) + ".recovered-" + fileTime(now);
    // A bare name such as run1.csv has no parent path, so the current folder is used.
    const fs::path beside = results.has_parent_path() ? results.parent_path() : fs::path(".");

    int besideError = 0;
    if (std::string path = writeInto(beside, name, text, besideError); !path.empty())
        return path;
    std::error_code ignored;
    // A failure here is ignored; it shows up as the error from the write that follows.
    fs::create_directories(pathFromUtf8(dataFolder), ignored);
    int dataError = 0;
    if (std::string path = writeInto(pathFromUtf8(dataFolder), name, text, dataError); !path.empty())
        return path;
    throw EWriteError("回復ファイルを書き込めません（" + utf8FromPath(beside) + ": " + systemErrorText(besideError) + "、" +
                      dataFolder + ": " + systemErrorText(dataError) + "）");
}
