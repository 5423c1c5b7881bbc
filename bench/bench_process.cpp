// A command's time as a whole process, start to exit, as the user's shell sees it: started
// with posix_spawn and waited for, its output thrown away; a few runs first to warm the
// caches, then the median, mean and fastest of the timed runs in milliseconds.
//     bench_process [--runs N] [--warmup N] -- COMMAND [ARGS…]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

extern char** environ;

namespace {

// One run; false where the command could not start or did not exit with status 0.
bool runOnce(char** argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 200;
    int warmup = 5;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at) {
        if (std::strcmp(argv[at], "--runs") == 0 && at + 1 < argc)
            runs = std::max(1, std::atoi(argv[++at]));
        else if (std::strcmp(argv[at], "--warmup") == 0 && at + 1 < argc)
            warmup = std::max(0, std::atoi(argv[++at]));
    }
    if (at + 1 >= argc) {
        std::fprintf(stderr, "usage: bench_process [--runs N] [--warmup N] -- COMMAND [ARGS...]\n");
        return 2;
    }
    char** command = argv + at + 1;
    for (int i = 0; i < warmup; ++i)
        if (!runOnce(command)) {
            std::fprintf(stderr, "bench_process: %s failed\n", command[0]);
            return 1;
        }
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        if (!runOnce(command)) {
            std::fprintf(stderr, "bench_process: %s failed\n", command[0]);
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    std::printf("%-60.60s median %7.2f ms  mean %7.2f ms  fastest %7.2f ms  (%d runs)\n", command[0], median, mean,
                ms.front(), runs);
    return 0;
}
