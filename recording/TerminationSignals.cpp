#include "recording/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace {

int pipeEnds[2] = {-1, -1};

// The signals that end the program from outside. One the program was started with ignored
// (SIGHUP under nohup, SIGINT in a background job) stays ignored.
constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};
bool handled[std::size(endingSignals)] = {};

void onSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    (void)!::write(pipeEnds[1], &number, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals then end the program as they would anyway
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readPipe(); });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
        struct sigaction current {};
        handled[i] = ::sigaction(endingSignals[i], nullptr, &current) == 0 && current.sa_handler != SIG_IGN &&
                     ::sigaction(endingSignals[i], &action, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    for (std::size_t i = 0; i < std::size(endingSignals); ++i)
        if (handled[i])
            std::signal(endingSignals[i], SIG_DFL);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::readPipe()
{
    unsigned char number = 0;
    while (::read(pipeEnds[0], &number, 1) == 1)
        emit received(number);
}
