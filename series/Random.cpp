#include "series/Random.h"

#include <chrono>

std::uint32_t RandSeed = 0;

std::uint32_t millisecondsSinceUtcMidnight()
{
    // The system clock counts from midnight UTC and leaves out leap seconds, so every day
    // is exactly 86,400,000 ms long on it.
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    constexpr std::int64_t msPerDay = 86'400'000;
    return static_cast<std::uint32_t>(((sinceEpoch % msPerDay) + msPerDay) % msPerDay);
}

void Randomize()
{
    RandSeed = millisecondsSinceUtcMidnight();
}

std::int32_t Random(std::int32_t n)
{
    RandSeed = RandSeed * 134775813u + 1u;
    const std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * RandSeed;
    return static_cast<std::int32_t>(product >> 32);
}
