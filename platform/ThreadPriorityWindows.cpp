/*
 * Drops the calling thread to Windows' idle priority; the call's result is not checked, so a
 * refusal passes silently.
 */
#include "platform/ThreadPriority.h"

#include <windows.h>

void runThisThreadWhenIdle()
{
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
}
