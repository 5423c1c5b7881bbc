// The analysis of judgments against its speed goals:
//   OneConditionBootstrap: one condition, 11 levels × 10 judgments, fit and a 2,000-sample
//     bootstrap (goal: under 25 ms; R 4.2's glm takes about 2.5 s for the same refits).
//   ClassOfFiles: 100 results files of 1,000 judgments each (one observer per file, four
//     figure kinds, the last series of each cut short), read, fitted and bootstrapped with
//     2,000 samples per condition (goal: under 1 s). The conditions are fitted on all
//     cores: compare the wall time (Time) with the goal.
//   FitsCompared/M/V/S: that condition (S = 1: a steep observer, JND 4 px) with the logistic
//     (M = 0) or the normal curve, fitted plainly (V = 0), with the lapse rate (V = 1; goal:
//     within three times the plain fit's time) or by Firth's method (V = 2).
//   ClassOfFilesReadOnly: the reading alone.
// Run: build/bench/bench_analysis --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "analysis/Analysis.h"
#include "analysis/RandomStream.h"
#include "results/ResultsCsv.h"

namespace {

// One observer's judgments on one figure: `count` answers in series of 11 random levels,
// from a logistic curve with the given PSE and JND.
void simulate(std::vector<Judgment>& out, RandomStream& random, const std::string& observer, std::int32_t kind,
              int count, double pse, double jnd)
{
    int order[11];
    for (int made = 0; made < count; ++made) {
        const int trial = made % 11;
        if (trial == 0) {
            for (int i = 0; i < 11; ++i)
                order[i] = i;
            for (int i = 10; i > 0; --i)
                std::swap(order[i], order[random.next() % static_cast<std::uint64_t>(i + 1)]);
        }
        Judgment j;
        j.session = "2026-06-01T10:00:00.000+09:00 lab-pc 1000";
        j.observer = observer;
        j.series = made / 11 + 1;
        j.trial = trial + 1;
        j.time = "2026-06-01T10:00:15.000+09:00";
        j.figure = {kind, 150, 1, 0, 255, 1, 1, 0, 50, 30, 150};
        j.compLength = 100 + 10 * order[trial];
        j.compHeight = 1;
        const double eta = -std::log(3.0) / jnd * (j.compLength - pse);
        j.longer = random.uniform() < 1 / (1 + std::exp(-eta));
        j.rtMs = 700;
        out.push_back(j);
    }
}

void OneConditionBootstrap(benchmark::State& state)
{
    RandomStream random(3);
    std::vector<Judgment> judgments;
    simulate(judgments, random, "abe", 0, 110, 138, 8);
    AnalysisOptions options; // logistic, 2,000 samples
    options.threads = static_cast<int>(state.range(0)); // 1, or 0: every core
    for (auto _ : state) {
        const AnalysisResult result = analyse(judgments, options);
        benchmark::DoNotOptimize(result.conditions.data());
    }
    const AnalysisResult result = analyse(judgments, options);
    state.counters["bootstrap_failures"] = result.conditions[0].bootstrapFailures;
}
BENCHMARK(OneConditionBootstrap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same condition with each model, fitted plainly, with the lapse rate and by Firth's
// method: the lapse fit and its refits have to stay within three times the plain fit's
// time of the same model. A steep observer (JND 4 px) too, whose refits often lack a plain
// maximum and whose lapse fits often end on a step.
void FitsCompared(benchmark::State& state)
{
    const auto model = state.range(0) ? PsychometricModel::Normal : PsychometricModel::Logistic;
    const int variant = static_cast<int>(state.range(1)); // 0 plain, 1 lapse, 2 Firth
    const double jnd = state.range(2) ? 4 : 8;
    RandomStream random(3);
    std::vector<Judgment> judgments;
    simulate(judgments, random, "abe", 0, 110, 138, jnd);
    AnalysisOptions options;
    options.model = model;
    options.lapse = variant == 1;
    options.method = variant == 2 ? FitMethod::Firth : FitMethod::MaximumLikelihood;
    for (auto _ : state) {
        const AnalysisResult result = analyse(judgments, options);
        benchmark::DoNotOptimize(result.conditions.data());
    }
    const AnalysisResult result = analyse(judgments, options);
    state.counters["bootstrap_failures"] = result.conditions[0].bootstrapFailures;
    state.SetLabel(std::string(model == PsychometricModel::Normal ? "normal" : "logistic") +
                   (variant == 0 ? " plain" : variant == 1 ? " lapse" : " firth") + (jnd < 5 ? " steep" : ""));
}
BENCHMARK(FitsCompared)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

class ClassFiles {
public:
    ClassFiles()
    {
        folder_ = std::filesystem::temp_directory_path() / ("bench-analysis-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        RandomStream random(5);
        for (int file = 0; file < 100; ++file) {
            std::vector<Judgment> judgments;
            const std::string observer = "student" + std::to_string(file);
            for (std::int32_t kind = 0; kind < 4; ++kind)
                simulate(judgments, random, observer, kind, 250, 130 + 10 * kind + random.uniform() * 10,
                         5 + random.uniform() * 8);
            std::string text = resultsFileStart();
            for (const Judgment& j : judgments)
                text += resultsRow(j);
            const auto path = folder_ / ("class-" + std::to_string(file) + ".csv");
            std::ofstream(path, std::ios::binary) << text;
            paths_.push_back(path.string());
        }
    }
    ~ClassFiles() { std::filesystem::remove_all(folder_); }
    const std::vector<std::string>& paths() const { return paths_; }

private:
    std::filesystem::path folder_;
    std::vector<std::string> paths_;
};

void ClassOfFiles(benchmark::State& state)
{
    const ClassFiles files;
    const AnalysisOptions options;
    std::size_t conditions = 0, judgments = 0;
    for (auto _ : state) {
        std::vector<Judgment> all;
        for (const std::string& path : files.paths()) {
            std::vector<Judgment> read = readResultsFile(path);
            all.insert(all.end(), read.begin(), read.end());
        }
        const AnalysisResult result = analyse(all, options);
        conditions = result.conditions.size();
        judgments = all.size();
        benchmark::DoNotOptimize(result.conditions.data());
    }
    state.counters["conditions"] = static_cast<double>(conditions);
    state.counters["judgments"] = static_cast<double>(judgments);
}
BENCHMARK(ClassOfFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reading alone, for the share of ClassOfFiles that is not fitting.
void ClassOfFilesReadOnly(benchmark::State& state)
{
    const ClassFiles files;
    for (auto _ : state) {
        std::size_t judgments = 0;
        for (const std::string& path : files.paths())
            judgments += readResultsFile(path).size();
        benchmark::DoNotOptimize(judgments);
    }
}
BENCHMARK(ClassOfFilesReadOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
