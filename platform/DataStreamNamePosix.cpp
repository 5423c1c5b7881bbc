#include "platform/DataStreamName.h"

// ":" is a character like any other in a file's name here.
bool namesDataStream(const std::string&)
{
    return false;
}
