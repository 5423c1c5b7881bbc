#pragma once
// The errors the program raises. Each carries its message as UTF-8 text; the window
// catches them where an event reaches our code and shows the message in the error box.
#include <cstddef>
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}
    // The whole message, also where the quoted text holds a NUL character.
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// A text that is not an integer: "'<text>' は整数ではありません".
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be created: "ファイル <path> を作成できません".
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// A write that fails after the file was created: "ストリームへの書き込みエラー"; for a row of
// the results file, "ファイル <path> に書き込めません（<why>）".
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened for reading: "ファイル <path> を開けません".
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A results file whose text breaks its format. Says where: the file, the line and the
// column (both counted from 1; the column is the field's place in its row).
class EResultsFormat : public Exception {
public:
    EResultsFormat(const std::string& message, std::size_t line, std::size_t column)
        : Exception(message), line_(line), column_(column)
    {
    }
    std::size_t line() const { return line_; }
    std::size_t column() const { return column_; }

private:
    std::size_t line_;
    std::size_t column_;
};

// One judgment (session, series and trial) read twice with different contents: the message
// names both places.
class EConflictingJudgments : public Exception {
public:
    using Exception::Exception;
};

// An existing file to record into that does not begin with the results header: nothing
// is written to it.
class ENotResultsFile : public Exception {
public:
    using Exception::Exception;
};

// Replaces the one "%s" in a message format by the given text.
std::string formatMessage(const std::string& format, const std::string& text);
