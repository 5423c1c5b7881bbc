/*
 * Hands out indices from a shared atomic counter to worker threads and the calling thread; the
 * first exception is kept and rethrown once all have joined.
 */
#include "analysis/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

int resolvedThreads(int wanted)
{
    if (wanted > 0)
        return wanted;
    // hardware_concurrency may report 0; the max keeps at least one thread.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void forEachInParallel(std::size_t count, int threads, const std::function<void(std::size_t)>& work)
{
    // Never more threads than items: 3 items with 8 threads use 3.
    const std::size_t used = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(threads, 1)));
    if (used <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto run = [&] {
        try {
            for (std::size_t i = next++; i < count; i = next++)
                work(i);
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            // Pushes the counter to count so every thread's next fetch ends its loop.
            next = count;
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < used; ++t)
        pool.emplace_back(run);
    run();
    for (std::thread& thread : pool)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}
