#pragma once
// Reading back a file a test wrote, and named pipes to write into.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

inline std::vector<std::uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A named pipe that nobody reads. Should a save wait on it all the same, a watchdog opens
// its reading end after a while and drains it, so that the test fails instead of hanging.
class UnreadPipe {
public:
    explicit UnreadPipe(std::string path) : path_(std::move(path))
    {
        created_ = ::mkfifo(path_.c_str(), 0644) == 0;
        watchdog_ = std::thread([this] { watch(); });
    }
    ~UnreadPipe()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        watchdog_.join();
    }
    UnreadPipe(const UnreadPipe&) = delete;
    UnreadPipe& operator=(const UnreadPipe&) = delete;

    bool created() const { return created_; }
    // True when the watchdog had to read the pipe to let a writer go on.
    bool hadToRelease() const { return released_; }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; }))
            return;
        released_ = true;
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        char buffer[65536];
        while (!done_) {
            lock.unlock();
            if (fd < 0 || ::read(fd, buffer, sizeof buffer) <= 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            lock.lock();
        }
        if (fd >= 0)
            ::close(fd);
    }

    std::string path_;
    bool created_ = false;
    std::atomic<bool> released_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread watchdog_;
};
