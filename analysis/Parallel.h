#pragma once
// Independent pieces of work spread over the cores.
#include <cstddef>
#include <functional>

// The threads `wanted` means: itself, or one per core for 0.
int resolvedThreads(int wanted);

// Runs work(0) … work(count − 1) on up to `threads` threads, the caller's among them. The
// first exception thrown stops the handing out of work and is rethrown here.
void forEachInParallel(std::size_t count, int threads, const std::function<void(std::size_t)>& work);
