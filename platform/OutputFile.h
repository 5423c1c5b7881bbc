#pragma once
// A file opened for writing whole: a picture, a temporary file renamed over its target
// later, a recovery file. Every call gives 0 or the system's code (SystemError.h).
#include <cstddef>
#include <string>

struct FileStatus;

class OutputFile {
public:
    enum class Mode {
        // Created, or emptied when it exists; a named pipe that no program reads is refused
        // at once instead of waited on.
        Replace,
        // Created; an existing file is an error (isAlreadyExistsError).
        CreateNew,
        // As CreateNew, for a temporary file that a failure may leave behind: hidden from
        // Explorer on Windows (its name's leading dot hides it on Linux) until reveal().
        Temporary,
    };

    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int open(const std::string& path, Mode mode);
    // Every byte; a write that takes nothing counts as a full disk. A reader of a pipe that
    // goes away makes the write fail, never ends the program.
    int writeAll(const void* data, std::size_t size);
    // The hidden mark of a Temporary file taken off, for it to be renamed over its target
    // (Windows; nothing to do on Linux).
    int reveal();
    // The replaced file's permissions on this one (Linux; Windows keeps nothing).
    int keepPermissions(const FileStatus& old);
    // The bytes and the file's size on the disk.
    int syncData();
    // The bytes and everything about the file on the disk.
    int sync();
    int close();

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};
