#include "results/ResultsFile.h"

#include <chrono>
#include <thread>

#include "platform/DataStreamName.h"
#include "platform/FileSizeSignal.h"
#include "platform/FileStatus.h"
#include "platform/SystemError.h"
#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"

namespace {

// Holds the file's lock while the beginning is checked and a header written, so that two
// programs starting on one new file write one header. Another program's lock is waited on
// for a while only: past that, the file is used all the same.
class StartLock {
public:
    explicit StartLock(AppendFile& file) : file_(file)
    {
        using namespace std::chrono;
        const auto giveUp = steady_clock::now() + seconds(2);
        AppendFile::Lock lock;
        while ((lock = file_.tryLock()) == AppendFile::Lock::Busy && steady_clock::now() < giveUp)
            std::this_thread::sleep_for(milliseconds(10));
        locked_ = lock == AppendFile::Lock::Taken;
    }
    ~StartLock()
    {
        if (locked_)
            file_.unlock();
    }
    StartLock(const StartLock&) = delete;
    StartLock& operator=(const StartLock&) = delete;

private:
    AppendFile& file_;
    bool locked_ = false;
};

} // namespace

ResultsFile::ResultsFile(std::string path) : path_(std::move(path))
{
    ignoreFileSizeSignal();
    // A name after the drive letter's ":" would record into a stream of another file, which
    // no folder listing shows.
    if (namesDataStream(path_))
        throw EResultsFileOpenError(formatMessage("ファイル %s を作成できません", path_),
                                    "ファイル名に「:」は使えません");
    existed_ = fileStatus(path_).exists;
    const int error = file_.open(path_);
    // Why a file could not be opened (no folder, no permission, another program using it)
    // helps the experimenter; a folder or a device named instead of a file needs no more words.
    if (error != 0 && !isFolderError(error))
        throw EResultsFileOpenError(cannotOpen(), systemErrorText(error));
    if (error != 0 || !file_.readyToAppend()) {
        file_.close();
        throw EFCreateError(cannotOpen());
    }
    start();
}

// A file that was there could not be opened; only a new one could not be created.
std::string ResultsFile::cannotOpen() const
{
    return formatMessage(existed_ ? "ファイル %s を開けません" : "ファイル %s を作成できません", path_);
}

ResultsFile::~ResultsFile() = default;

// A new or empty file gets the header; an existing one is checked, and a last line cut off
// by a crash gets its line end before the first row so that no row joins it.
void ResultsFile::start()
{
    const StartLock lock(file_);
    const std::int64_t size = file_.size();
    if (size < 0)
        throw EFCreateError(cannotOpen());
    const std::string header = resultsFileStart();
    if (size == 0) {
        try {
            writeWhole(header);
        } catch (const EWriteError&) {
            throw EFCreateError(cannotOpen());
        }
        return;
    }
    const std::string headerLine = header.substr(0, header.size() - 2);
    const std::string begin = file_.readAt(0, header.size());
    const std::string afterHeader = begin.substr(std::min(begin.size(), headerLine.size()));
    if (!begin.starts_with(headerLine) ||
        !(afterHeader.empty() || afterHeader == "\r\n" || afterHeader.starts_with("\n") ||
          (afterHeader == "\r" && size == static_cast<std::int64_t>(begin.size()))))
        throw ENotResultsFile(formatMessage("ファイル %s は結果ファイルではありません（1 行目が結果ファイルの見出しと"
                                            "違います）。何も書き込んでいません",
                                            path_));
    const std::string last = file_.readAt(size - 1, 1);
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
    int error = 0;
    const std::int64_t written = file_.append(bytes, error);
    if (written < 0)
        failWrite(error);
    if (static_cast<std::size_t>(written) < bytes.size()) {
        // Take the part back, but only while it is still the end of the file: a row another
        // program appended since must stay.
        file_.takeBack(written);
        failWrite(0, "途中までしか書き込めませんでした");
    }
    if (const int syncError = file_.syncData(); syncError != 0)
        failWrite(syncError);
    // A file removed while open takes every row written to it along when it is closed.
    if (file_.removed())
        failWrite(0, "ファイルが削除されました");
}

void ResultsFile::failWrite(int error, const char* what)
{
    throw EWriteError(formatMessage("ファイル %s に書き込めません", path_) + "（" + (what ? what : systemErrorText(error)) +
                      "）");
}
