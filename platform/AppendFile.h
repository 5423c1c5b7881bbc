#pragma once
// The results file's handle: read at any place, written only at the end, one write landing
// whole after whatever another program appended (Linux O_APPEND; Windows FILE_APPEND_DATA),
// synced to the disk row by row. Every call that can fail gives 0 or the system's code.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens for reading and appending, creating the file when missing. A named pipe without
    // a reader is refused at once. A folder gives a code for which isFolderError is true.
    int open(const std::string& path);
    // True when what was opened is a plain file, ready for the appends.
    bool readyToAppend();
    void close();

    enum class Lock { Taken, Busy, Failed };
    // The file's lock between programs, without waiting: Busy while another program holds it.
    // It only keeps programs that ask for it apart; reads and writes are never blocked.
    Lock tryLock();
    void unlock();

    // The file's size in bytes, -1 when unknown.
    std::int64_t size();
    // Up to count bytes from offset (fewer at the end of the file).
    std::string readAt(std::int64_t offset, std::size_t count);
    // One write at the end: how many bytes it took, or -1 with error set.
    std::int64_t append(std::string_view bytes, int& error);
    // After a write that took only `written` bytes: takes them back while they are still the
    // end of the file (a row another program appended since stays).
    void takeBack(std::int64_t written);
    // The bytes written and the size on the disk.
    int syncData();
    // True when the file was removed while open: closing would take every row along.
    bool removed();

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};
