#pragma once
// A results file opened for appending rows. Each row goes to the disk as one write and a
// sync, so that a crash loses at most the row being written, and two programs appending to
// one file never mix their lines. The file is never truncated.
#include <string>
#include <string_view>

#include "platform/AppendFile.h"
#include "runtime/Exceptions.h"

// EFCreateError for a file the system would not open, with the system's reason kept apart
// (platform/SystemError.h): the recording adds it to the message, so that the window
// says why (the folder gone, no permission).
class EResultsFileOpenError : public EFCreateError {
public:
    EResultsFileOpenError(const std::string& message, std::string reason)
        : EFCreateError(message), reason_(std::move(reason))
    {
    }
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

class ResultsFile {
public:
    // Opens path for appending, creating it when missing. A new or empty file gets the byte
    // order mark and the header; an existing one must begin with exactly those, else
    // ENotResultsFile and nothing is written. EFCreateError when it cannot be opened
    // ("ファイル <path> を開けません", a file that was there) or created ("… を作成できません"),
    // or is not a regular file (a named pipe is refused without waiting for a reader); on
    // Windows a name that reaches a file's data stream (a.csv:x) is refused.
    explicit ResultsFile(std::string path);
    ~ResultsFile();
    ResultsFile(const ResultsFile&) = delete;
    ResultsFile& operator=(const ResultsFile&) = delete;

    // Appends one row, its line end included. Throws EWriteError when the row did not reach
    // the disk whole; a part written is taken back when nothing was appended after it.
    void append(std::string_view row);

    const std::string& path() const { return path_; }

private:
    void start();
    std::string cannotOpen() const;
    void writeWhole(std::string_view bytes);
    [[noreturn]] void failWrite(int error, const char* what = nullptr);

    std::string path_;
    AppendFile file_;
    bool existed_ = false; // the file was there before it was opened
    std::string firstLineBreak_; // the file ended inside a line: ends it before the first row
};
