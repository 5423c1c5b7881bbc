/*
 * The offset comes straight from localtime_r's tm_gmtoff field.
 */
#include "platform/LocalTime.h"

bool localTime(std::time_t moment, std::tm& local, long& utcOffsetSeconds)
{
    if (!::localtime_r(&moment, &local))
        return false;
    utcOffsetSeconds = local.tm_gmtoff;
    return true;
}
