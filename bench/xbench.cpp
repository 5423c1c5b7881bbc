// Measurements on a real X server (an Xvfb), program against bare window, interleaved in
// the same run:
//   xbench latency PROGRAM BARE [series [PROGRAM ARGUMENTS…]]
//                                         real keypad presses (XTEST) timed to the X server's
//                                         damage on the comparison picture (DAMAGE); the bare
//                                         window with its answer widgets; the program may be
//                                         given arguments (--results FILE: recording on)
//   xbench answers WINDOW SERIES [GAP]   the same timed presses on a window already shown (an
//                                         X window id: the Windows program under wine, started
//                                         by bench/run-wine-benchmarks.sh), series from Start,
//                                         GAP milliseconds apart (default 400: an observer's
//                                         pause, in which the analysis window fits), one time in
//                                         milliseconds a line
//   xbench startup PROGRAM BARE [runs]    time from start to the painted window (the end of
//                                         the first burst of damage) and peak resident memory;
//                                         the bare window with every text of the program's
//                                         window in the same fonts, and (for reference) with
//                                         its labels only
// Both start the two executables themselves; the bare window is placed right of the program,
// so the screen must be at least 2200 pixels wide (bench/run-x-benchmarks.sh sets that up).
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

Display* display;
int damageEvent, damageError;

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "xbench: %s\n", message.c_str());
    std::exit(1);
}

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

pid_t spawn(const std::vector<std::string>& command)
{
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        unsetenv("QT_QPA_PLATFORM"); // the X server, not Qt's offscreen platform
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

long windowPid(Window window)
{
    static const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// The viewable top-level window of a process, waiting for it up to 20 seconds.
Window windowOf(pid_t pid)
{
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                    attributes.width >= 400 && windowPid(children[i]) == pid)
                    found = children[i];
            }
            if (children)
                XFree(children);
        }
        if (found)
            return found;
        usleep(10000);
    }
    fail("no window of process " + std::to_string(pid));
}

// Waits for the next event up to the deadline; false when none came.
bool nextEvent(XEvent& event, Clock::time_point deadline)
{
    while (!XPending(display)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
    XNextEvent(display, &event);
    return true;
}

// Reads events until none came for the given time.
void settle(int quietMilliseconds)
{
    XSync(display, False);
    XEvent event;
    while (nextEvent(event, Clock::now() + std::chrono::milliseconds(quietMilliseconds))) {
    }
}

const XDamageNotifyEvent* asDamage(const XEvent& event)
{
    return event.type == damageEvent + XDamageNotify ? reinterpret_cast<const XDamageNotifyEvent*>(&event) : nullptr;
}

// The comparison picture's place in either window.
bool onComparisonPicture(const XRectangle& area)
{
    return area.x < 512 + 400 && area.x + area.width > 512 && area.y < 8 + 400 && area.y + area.height > 8;
}

void sendKey(KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void numLockOn()
{
    Window root, child;
    int rx, ry, wx, wy;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rx, &ry, &wx, &wy, &mask);
    if (!(mask & Mod2Mask))
        sendKey(XK_Num_Lock);
    settle(50);
}

void focus(Window window)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    settle(150); // the window repaints as it becomes active
}

// One keypad press timed to the first damage on the window's comparison picture.
double timedAnswer(Window window, KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    XSync(display, False);
    const auto start = Clock::now();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XFlush(display);
    XEvent event;
    double elapsed = -1;
    while (nextEvent(event, start + std::chrono::seconds(2))) {
        const XDamageNotifyEvent* damage = asDamage(event);
        if (damage && damage->drawable == window && onComparisonPicture(damage->area)) {
            elapsed = milliseconds(Clock::now() - start);
            break;
        }
    }
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    settle(30);
    if (elapsed < 0)
        fail("no damage on the comparison picture after a key press");
    return elapsed;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const std::size_t index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

int latency(std::vector<std::string> programCommand, const std::string& barePath, int series)
{
    int opcode, event, error;
    if (!XTestQueryExtension(display, &event, &error, &opcode, &opcode))
        fail("the X server has no XTEST");
    const pid_t programPid = spawn(programCommand);
    // The bare window changes a spin box and a table cell too, as an answer does.
    const pid_t barePid = spawn({barePath, "1100", "0", "--answer-widgets"});
    const Window program = windowOf(programPid);
    const Window bare = windowOf(barePid);
    XDamageCreate(display, program, XDamageReportRawRectangles);
    XDamageCreate(display, bare, XDamageReportRawRectangles);
    settle(500);
    numLockOn();

    // The program starts with the focus on Start.
    focus(program);
    sendKey(XK_Return);
    settle(100);

    std::vector<double> programTimes, bareTimes;
    const KeySym keys[] = {XK_KP_8, XK_KP_2};
    for (int s = 0; s < series; ++s) {
        // Ten answers of a series against ten of the bare window; the eleventh, which also
        // ends the series, is not timed.
        focus(program);
        for (int i = 0; i < 10; ++i)
            programTimes.push_back(timedAnswer(program, keys[i % 2]));
        sendKey(XK_KP_8);
        settle(100);
        sendKey(XK_Return); // Next trial
        settle(100);
        sendKey(XK_Return); // Start
        settle(100);
        focus(bare);
        for (int i = 0; i < 10; ++i)
            bareTimes.push_back(timedAnswer(bare, keys[i % 2]));
    }
    stop(programPid);
    stop(barePid);

    const double pm = percentile(programTimes, 0.5), bm = percentile(bareTimes, 0.5);
    const double p9 = percentile(programTimes, 0.9), b9 = percentile(bareTimes, 0.9);
    std::printf("key press to comparison picture damage, %zu answers each, interleaved by series\n",
                programTimes.size());
    std::printf("  program: median %.3f ms, 90th percentile %.3f ms\n", pm, p9);
    std::printf("  bare:    median %.3f ms, 90th percentile %.3f ms\n", bm, b9);
    std::printf("  ratio:   median %.2f, 90th percentile %.2f\n", pm / bm, p9 / b9);
    return 0;
}

// Series on a window that is already up, from its Start button with the focus: ten timed
// answers each, a pause after each (the eleventh, which ends the series, is not timed), then Next trial and Start.
int answers(Window window, int series, int gapMilliseconds)
{
    XDamageCreate(display, window, XDamageReportRawRectangles);
    settle(500);
    numLockOn();
    focus(window);
    sendKey(XK_Return);
    settle(300);
    const KeySym keys[] = {XK_KP_8, XK_KP_2};
    for (int s = 0; s < series; ++s) {
        for (int i = 0; i < 10; ++i) {
            std::printf("%.3f\n", timedAnswer(window, keys[i % 2]));
            std::fflush(stdout);
            settle(gapMilliseconds);
        }
        sendKey(XK_KP_8);
        settle(300);
        sendKey(XK_Return); // Next trial
        settle(300);
        sendKey(XK_Return); // Start
        settle(300);
    }
    return 0;
}

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

struct StartUp {
    double paintedMs;
    long peakKiB;
};

// Starts the executable and waits for its window's first burst of drawing to end (no damage
// for half a second).
StartUp startOnce(const std::vector<std::string>& command)
{
    const std::string& path = command.front();
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    settle(50);
    const auto start = Clock::now();
    const pid_t pid = spawn(command);
    Window window = 0;
    Clock::time_point lastDamage{};
    XEvent event;
    const auto deadline = start + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        const auto wait = window && lastDamage != Clock::time_point{} ? lastDamage + std::chrono::milliseconds(500)
                                                                        : deadline;
        if (!nextEvent(event, wait)) {
            if (lastDamage != Clock::time_point{})
                break;
            continue;
        }
        if (event.type == MapNotify && !window && windowPid(event.xmap.window) == pid) {
            window = event.xmap.window;
            XDamageCreate(display, window, XDamageReportRawRectangles);
        } else if (const XDamageNotifyEvent* damage = asDamage(event); damage && damage->drawable == window) {
            lastDamage = Clock::now();
        }
    }
    XSelectInput(display, root, NoEventMask);
    if (lastDamage == Clock::time_point{})
        fail("no painted window from " + path);
    const StartUp result{milliseconds(lastDamage - start), peakResidentKiB(pid)};
    stop(pid);
    settle(100);
    return result;
}

int startup(const std::string& programPath, const std::string& barePath, int runs)
{
    const std::vector<std::vector<std::string>> commands = {
        {programPath}, {barePath, "--all-texts"}, {barePath}};
    const char* names[] = {"program:", "bare, all texts:", "bare, labels only:"};
    std::vector<double> times[3], peaks[3];
    startOnce(commands[0]); // warms the caches (fonts, libraries) for all
    for (int r = 0; r < runs; ++r) {
        // Each takes each turn equally often: a start right after another one's end may be
        // slower or faster.
        for (int turn = 0; turn < 3; ++turn) {
            const int c = (turn + r) % 3;
            const StartUp started = startOnce(commands[c]);
            times[c].push_back(started.paintedMs);
            peaks[c].push_back(static_cast<double>(started.peakKiB));
        }
    }
    double time[3], peak[3];
    for (int c = 0; c < 3; ++c) {
        time[c] = percentile(times[c], 0.5);
        peak[c] = percentile(peaks[c], 0.5);
    }
    std::printf("start to painted window and peak resident memory, %d runs each, interleaved (medians)\n", runs);
    for (int c = 0; c < 3; ++c)
        std::printf("  %-19s %.1f ms, %.1f MiB\n", names[c], time[c], peak[c] / 1024);
    std::printf("  ratio to the bare window with all texts:   time %.2f, memory %.2f\n", time[0] / time[1],
                peak[0] / peak[1]);
    std::printf("  ratio to the bare window with labels only: time %.2f, memory %.2f\n", time[0] / time[2],
                peak[0] / peak[2]);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: xbench latency PROGRAM BARE [series [PROGRAM ARGUMENTS...]]\n"
                             "       xbench answers WINDOW SERIES [GAP]\n"
                             "       xbench startup PROGRAM BARE [runs]\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the X display");
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        fail("the X server has no DAMAGE");
    const std::string mode = argv[1];
    const int count = argc > 4 ? std::atoi(argv[4]) : 0;
    if (mode == "latency") {
        std::vector<std::string> program{argv[2]};
        for (int i = 5; i < argc; ++i)
            program.push_back(argv[i]);
        return latency(program, argv[3], count > 0 ? count : 10);
    }
    if (mode == "answers")
        return answers(static_cast<Window>(std::strtoul(argv[2], nullptr, 0)), std::max(1, std::atoi(argv[3])),
                       argc > 4 ? std::atoi(argv[4]) : 400);
    if (mode == "startup")
        return startup(argv[2], argv[3], count > 0 ? count : 10);
    fail("unknown mode " + mode);
}
