#include "analyze/SampleResults.h"

#include <cmath>
#include <cstdio>
#include <numeric>
#include <utility>
#include <vector>

#include "analysis/RandomStream.h"
#include "results/ResultsCsv.h"

namespace {

// One observer's run of the program: on which machine and day, and for each figure kind
// how many series with which true PSE and JND (pixels).
struct KindPlan {
    std::int32_t kind;
    int series;
    double pse;
    double jnd;
};

struct ObserverPlan {
    const char* name;
    const char* host;
    int day; // of June 2026
    long pid;
    std::vector<KindPlan> kinds;
};

const std::vector<ObserverPlan> plans{
    {"佐藤", "lab-pc-01", 1, 4242, {{0, 8, 134, 8}, {1, 8, 171, 9}}},
    {"鈴木", "lab-pc-02", 1, 5120, {{0, 8, 139, 6}, {1, 8, 166, 7}}},
    {"高橋", "lab-pc-01", 2, 4377, {{0, 8, 131, 10}, {1, 8, 175, 11}}},
    // One series only, answered firmly: too few judgments for a maximum.
    {"田中", "lab-pc-02", 2, 6001, {{0, 1, 137, 3}}},
};

// "2026-06-01T10:00:12.345+09:00", milliseconds after ten o'clock.
std::string timeText(int day, long long ms)
{
    const long long s = ms / 1000;
    char text[64];
    std::snprintf(text, sizeof text, "2026-06-%02dT%02lld:%02lld:%02lld.%03lld+09:00", day, 10 + s / 3600,
                  s / 60 % 60, s % 60, ms % 1000);
    return text;
}

} // namespace

std::string sampleResultsText()
{
    RandomStream random(19);
    std::string text = resultsFileStart();
    for (const ObserverPlan& plan : plans) {
        const std::string session = timeText(plan.day, 0) + " " + plan.host + " " + std::to_string(plan.pid);
        long long clock = 15000; // the first answer comes some seconds after start-up
        std::int32_t series = 0;
        for (const KindPlan& kind : plan.kinds)
            for (int s = 0; s < kind.series; ++s) {
                ++series;
                std::vector<int> order(11);
                std::iota(order.begin(), order.end(), 0);
                for (int i = 10; i > 0; --i) // Fisher–Yates
                    std::swap(order[i], order[random.next() % static_cast<std::uint64_t>(i + 1)]);
                for (int trial = 0; trial < 11; ++trial) {
                    Judgment j;
                    j.session = session;
                    j.observer = plan.name;
                    j.series = series;
                    j.trial = trial + 1;
                    j.figure = {kind.kind, 150, 1, 0, 255, 1, 1, 0, 50, 30, 150};
                    j.compLength = 100 + 10 * order[trial];
                    j.compHeight = 1;
                    // P("大") falls from 1 to 0 as the bar grows past the line's apparent length.
                    const double eta = -std::log(3.0) / kind.jnd * (j.compLength - kind.pse);
                    j.longer = random.uniform() < 1 / (1 + std::exp(-eta));
                    // Slower answers near the point of equality.
                    const double rt = 520 + 450 * std::exp(-std::fabs(j.compLength - kind.pse) / 12) +
                                      350 * random.uniform() * random.uniform();
                    j.rtMs = std::round(rt * 10) / 10;
                    clock += static_cast<long long>(j.rtMs) + 600; // the next bar appears
                    j.time = timeText(plan.day, clock);
                    text += resultsRow(j);
                }
                clock += 20000; // 次の試行 and 開始
            }
    }
    return text;
}
