// The analysis window's tests on Linux: the idle scheduling class, and a name with "./".
#include <sched.h>

#include "tests/portable/AnalysisFormSystem.h"

bool runsWhenIdle()
{
    return sched_getscheduler(0) == SCHED_IDLE;
}

std::string otherSpellingOf(const std::string& name)
{
    return "./" + name;
}
