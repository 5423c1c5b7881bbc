// What the experiment draws per action, against the floor of merely writing the same
// number of picture bytes.
//   NextTrialDrawing: clear both pictures, read the default boxes, draw the default figure.
//   ResponseDrawing:  the comparison bar twice (the spin box's redraw and the response's own).
//   MemsetFloor:      memset of the 2 × 480000 picture bytes both of them clear.
//   StrToIntMillionCharacters: reading a pasted box text of 10,000 to 1,000,000 characters.
// Run: build/bench/bench_drawing --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "canvas/TBitmap.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/StrToInt.h"
#include "stimulus/TestFigure.h"

static void NextTrialDrawing(benchmark::State& state)
{
    TBitmap test, comparison;
    const StimulusBoxes defaults;
    for (auto _ : state) {
        drawTestFigure(test, comparison, defaults, fkInward);
        benchmark::DoNotOptimize(test.bytes().data());
        benchmark::DoNotOptimize(comparison.bytes().data());
    }
}
BENCHMARK(NextTrialDrawing);

static void ResponseDrawing(benchmark::State& state)
{
    TBitmap comparison;
    const StimulusBoxes defaults;
    for (auto _ : state) {
        drawComparisonBar(comparison, defaults);
        drawComparisonBar(comparison, defaults);
        benchmark::DoNotOptimize(comparison.bytes().data());
    }
}
BENCHMARK(ResponseDrawing);

static void MemsetFloor(benchmark::State& state)
{
    std::vector<unsigned char> first(TBitmap::RowBytes * TBitmap::Height), second(first.size());
    for (auto _ : state) {
        std::memset(first.data(), 0xFF, first.size());
        benchmark::DoNotOptimize(first.data());
        std::memset(second.data(), 0xFF, second.size());
        benchmark::DoNotOptimize(second.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MemsetFloor);

// A pasted text of a million characters (blanks, then the number) is read in linear time.
static void StrToIntMillionCharacters(benchmark::State& state)
{
    const std::string text = std::string(state.range(0) - 1, ' ') + "7";
    for (auto _ : state)
        benchmark::DoNotOptimize(StrToInt(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(StrToIntMillionCharacters)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
