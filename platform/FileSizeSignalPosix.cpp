/*
 * A static initializer makes the check run at most once.
 */
#include "platform/FileSizeSignal.h"

#include <csignal>

void ignoreFileSizeSignal()
{
    static const bool done = [] {
        struct sigaction current {};
        // Only the default action is replaced; a handler set earlier stays.
        if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)done;
}
