#pragma once
// A thread that must never take a processor from the window's thread (the analysis window's
// fits): it runs only on time no other thread wants.

// Lowers the calling thread to the system's idle priority: Linux's SCHED_IDLE class (open to
// any user), Windows' THREAD_PRIORITY_IDLE. Nothing happens where the system refuses.
void runThisThreadWhenIdle();
