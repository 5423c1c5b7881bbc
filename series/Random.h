#pragma once
// The program's one pseudo-random generator, used only to draw the presentation orders.
#include <cstdint>

// The generator state.
extern std::uint32_t RandSeed;

// Milliseconds since midnight UTC, 0 … 86,399,999.
std::uint32_t millisecondsSinceUtcMidnight();

// Seeds the generator from the time of day.
void Randomize();

// Advances the state (state × 134775813 + 1, modulo 2^32) and gives the upper 32 bits of the
// 64-bit product n × state: a number in 0 … n − 1 for a positive n.
std::int32_t Random(std::int32_t n);
