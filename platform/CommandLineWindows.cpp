#include "platform/CommandLine.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <optional>
#include <streambuf>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>
#include <shellapi.h>

#include "platform/Utf8Prefix.h"
#include "platform/WideText.h"

namespace {

// A console's stream: the UTF-8 text written to it goes out as UTF-16 through WriteConsoleW,
// in whole characters.
class ConsoleBuffer final : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) { setp(bytes_, bytes_ + sizeof bytes_); }
    ~ConsoleBuffer() override { sync(); }
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

protected:
    int_type overflow(int_type c) override
    {
        if (!writeOut())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return writeOut() ? 0 : -1; }

private:
    // The whole characters written so far; the bytes of a character cut by the buffer's end
    // stay for the next time.
    bool writeOut()
    {
        const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
        const std::size_t whole = wholeUtf8Length(pbase(), size);
        const std::wstring wide = wideFromUtf8(std::string(pbase(), whole));
        bool written = true;
        for (std::size_t at = 0; at < wide.size() && written;) {
            DWORD count = 0;
            const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 8192));
            written = WriteConsoleW(console_, wide.data() + at, asked, &count, nullptr) && count > 0;
            at += count;
        }
        const std::size_t rest = size - whole;
        std::memmove(bytes_, pbase() + whole, rest);
        setp(bytes_, bytes_ + sizeof bytes_);
        pbump(static_cast<int>(rest));
        return written;
    }

    HANDLE console_;
    char bytes_[4096];
};

// One of the standard handles as a stream through the console, when it is one; flushed
// when the program ends.
class ConsoleStream {
public:
    explicit ConsoleStream(DWORD which, std::ios::fmtflags flags = {})
    {
        stream_.setf(flags);
        const HANDLE handle = GetStdHandle(which);
        DWORD mode = 0;
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
            buffer_.emplace(handle);
        stream_.rdbuf(buffer_ ? &*buffer_ : nullptr);
    }
    ~ConsoleStream() { stream_.flush(); }
    ConsoleStream(const ConsoleStream&) = delete;
    ConsoleStream& operator=(const ConsoleStream&) = delete;

    // Null when the handle is a file or a pipe: the C++ stream then writes its bytes.
    std::ostream* stream() { return buffer_ ? &stream_ : nullptr; }

private:
    std::optional<ConsoleBuffer> buffer_;
    std::ostream stream_{nullptr};
};

} // namespace

std::vector<std::string> commandArguments(int, char**)
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; words && i < count; ++i)
        args.push_back(utf8FromWide(words[i]));
    LocalFree(words);
    return args;
}

void useBinaryStandardStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::ostream& standardOutput()
{
    static ConsoleStream console(STD_OUTPUT_HANDLE);
    return console.stream() ? *console.stream() : std::cout;
}

std::ostream& standardError()
{
    // Each message shown at once, as std::cerr does.
    static ConsoleStream console(STD_ERROR_HANDLE, std::ios::unitbuf);
    return console.stream() ? *console.stream() : std::cerr;
}
