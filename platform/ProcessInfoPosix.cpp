/*
 * Reads the process id and the host name; one byte of the buffer is kept back so that a cut name
 * stays zero-terminated.
 */
#include "platform/ProcessInfo.h"

#include <unistd.h>

long currentProcessId()
{
    return static_cast<long>(::getpid());
}

std::string hostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}
