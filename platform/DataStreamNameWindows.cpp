/*
 * Windows has data streams, so the general colon rule applies unchanged.
 */
#include "platform/DataStreamName.h"

bool namesDataStream(const std::string& path)
{
    return hasDataStreamColon(path);
}
