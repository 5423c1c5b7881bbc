/*
 * Linux passes the arguments and streams through as the system gives them.
 */
#include "platform/CommandLine.h"

#include <iostream>

std::vector<std::string> commandArguments(int argc, char** argv)
{
    // With argc 0 the range is argv to argv, which is empty instead of starting past the end.
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

void useBinaryStandardStreams()
{
}

std::ostream& standardOutput()
{
    return std::cout;
}

std::ostream& standardError()
{
    return std::cerr;
}
