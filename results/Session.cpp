/*
 * Formats a time point as local time with milliseconds and UTC offset, and builds the session text
 * from that time, the host and the pid, caching this run's copy.
 */
#include "results/Session.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/LocalTime.h"
#include "platform/ProcessInfo.h"

std::string localIsoTime(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    const auto ms = floor<milliseconds>(time);
    // Flooring to milliseconds first makes ms - s always 0 … 999, even for times before the epoch.
    const auto s = floor<seconds>(ms);
    const std::time_t t = system_clock::to_time_t(s);
    std::tm local{};
    long offset = 0;
    // If the local conversion fails, the result is empty, and the session text then begins with a
    // blank.
    if (!localTime(t, local, offset))
        return {};
    // The sign is written separately, e.g. offset -34200 gives 570 minutes and is printed as
    // "-09:30".
    const long offsetMinutes = std::labs(offset) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>((ms - s).count()), offset < 0 ? '-' : '+', offsetMinutes / 60,
                  offsetMinutes % 60);
    return text;
}

std::string makeSessionId(std::chrono::system_clock::time_point start, const std::string& host, long pid)
{
    return localIsoTime(start) + " " + host + " " + std::to_string(pid);
}

const std::string& runSessionId()
{
    // A function-local static is built once, at the first call, and C++ makes that initialisation
    // thread-safe.
    static const std::string session =
        makeSessionId(std::chrono::system_clock::now(), hostName(), currentProcessId());
    return session;
}
