#pragma once
// The local time of a moment, as the system's time zone rules give it, with its offset from
// UTC (the session text and the results file's times carry it).
#include <ctime>

// False when the system cannot convert the moment.
bool localTime(std::time_t moment, std::tm& local, long& utcOffsetSeconds);
