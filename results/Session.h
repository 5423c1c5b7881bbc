#pragma once
// The run's session, a text that tells this run of the program from every other, and the
// local time as the results file writes it.
#include <chrono>
#include <string>

// "2026-12-17T10:56:20.123+09:00": local time to the millisecond with the offset from UTC
// (never "Z", so that every row reads alike).
std::string localIsoTime(std::chrono::system_clock::time_point time);

// The session of a run started at `start` on `host` as process `pid`:
// "2026-12-17T10:56:20.123+09:00 labpc 4242". Host names hold no blanks.
std::string makeSessionId(std::chrono::system_clock::time_point start, const std::string& host, long pid);

// This run's session, made at the first call (the window makes it at start-up) and the
// same from then on.
const std::string& runSessionId();
