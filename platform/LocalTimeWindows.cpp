#include "platform/LocalTime.h"

#include <time.h>

bool localTime(std::time_t moment, std::tm& local, long& utcOffsetSeconds)
{
    if (localtime_s(&local, &moment) != 0)
        return false;
    // The offset is what the local clock reads minus the moment, read as UTC.
    std::tm asUtc = local;
    const std::time_t localAsUtc = _mkgmtime(&asUtc);
    if (localAsUtc == static_cast<std::time_t>(-1))
        return false;
    utcOffsetSeconds = static_cast<long>(localAsUtc - moment);
    return true;
}
