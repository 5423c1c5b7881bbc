// What recording a judgment costs on the answer's path, and reading a long run back.
//   RecordAppend/N:  one judgment into the run's record already holding N (0 or 110,000,
//                    i.e. 10,000 series): the same cost either way. Of the 11,000 appends
//                    timed (1,000 series), p99_us is the 99th percentile and worst_us the
//                    slowest, which on a busy machine is the scheduler's. Compare the
//                    medians of several repetitions (see main).
//   WriterAppend:    handing one judgment to the writer thread (the file on /dev/shm, so
//                    the disk does not set the pace of the queue).
//   ResultsRow:      one judgment as its CSV row.
//   ReadResults:     reading the text of 110,000 rows.
// Run: build/bench/bench_results --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "results/ResultsCsv.h"
#include "results/ResultsWriter.h"
#include "results/RunRecord.h"

namespace {

Judgment sample(int n)
{
    Judgment j;
    j.session = "2026-12-17T10:56:20.123+09:00 labpc 4242";
    j.observer = "観察者・田中";
    j.series = n / 11 + 1;
    j.trial = n % 11 + 1;
    j.time = "2026-12-17T10:57:01.250+09:00";
    j.figure = {0, 150, 3, 0, 255, 1, 2, 0, 30, 45, 80};
    j.compLength = 100 + 10 * (n % 11);
    j.compHeight = 3;
    j.longer = n % 2 == 0;
    j.rtMs = 523.4;
    return j;
}

constexpr int runOfAppends = 11000;

void RecordAppend(benchmark::State& state)
{
    RunRecord record;
    for (int n = 0; n < state.range(0); ++n)
        record.append(sample(n));
    const Judgment judgment = sample(0);
    std::vector<double> took;
    took.reserve(runOfAppends);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        record.append(judgment);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(seconds.count());
        took.push_back(seconds.count() * 1e6);
    }
    std::sort(took.begin(), took.end());
    state.counters["p99_us"] = took[took.size() * 99 / 100];
    state.counters["worst_us"] = took.back();
}
BENCHMARK(RecordAppend)->Arg(0)->Arg(110000)->Iterations(runOfAppends)->UseManualTime();

void WriterAppend(benchmark::State& state)
{
    const std::string path = "/dev/shm/bench_results_" + std::to_string(::getpid()) + ".csv";
    {
        ResultsWriter writer(path);
        const Judgment judgment = sample(0);
        for (auto _ : state)
            writer.append(judgment);
        writer.waitIdle(); // outside the timed loop
    }
    ::unlink(path.c_str());
}
BENCHMARK(WriterAppend)->Iterations(runOfAppends);

void ResultsRow(benchmark::State& state)
{
    const Judgment judgment = sample(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(resultsRow(judgment));
}
BENCHMARK(ResultsRow);

void ReadResults(benchmark::State& state)
{
    std::string text = resultsFileStart();
    for (int n = 0; n < 110000; ++n)
        text += resultsRow(sample(n));
    for (auto _ : state)
        benchmark::DoNotOptimize(readResults(text, "run.csv"));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(ReadResults)->Unit(benchmark::kMillisecond);

} // namespace

// Memory the process once took from the system stays with it (no trimming, no separate
// mappings for the record's blocks), so that every repetition after the first times the
// record itself rather than the kernel handing out fresh pages, which costs the same at
// any size of the record.
int main(int argc, char** argv)
{
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
