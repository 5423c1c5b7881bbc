// The analysis window's share of the window thread per judgment, with 10,000 judgments in the
// run: handing the judgment over, then, once the fit has been made on its own thread (not
// timed), taking the result into the table and the plot and painting both. The fit is a
// counting stand-in: the window's thread does the same work whatever the fit costs.
// Arguments: the count of conditions the run's judgments fall into (one observer and one
// figure; the four kinds; ten observers and four kinds). Runs on Qt's offscreen platform
// unless QT_QPA_PLATFORM says else.
//
// Run: build/bench/bench_analysis_window --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMap>
#include <QTableWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "analysiswindow/AnalysisWindow.h"
#include "analysiswindow/PlotView.h"
#include "analysiswindow/CountingAnalysis.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int RunLength = 10000;

class PaintCounter : public QObject {
public:
    QMap<QObject*, int> paints;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

PaintCounter* counter;

Judgment judgmentInRun(int i, int conditions)
{
    const int condition = i % conditions;
    return judgmentOf(condition % 4, i / conditions, "P" + std::to_string(condition / 4 + 1));
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_analysis_window: %s\n", what);
    std::exit(1);
}

// Processes events until each widget has been painted once more.
void paintUntil(std::initializer_list<QObject*> widgets)
{
    QMap<QObject*, int> before;
    for (QObject* widget : widgets)
        before[widget] = counter->paints.value(widget);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    for (QObject* widget : widgets)
        while (counter->paints.value(widget) == before[widget]) {
            if (Clock::now() > deadline)
                fail(widget->metaObject()->className());
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
}

void JudgmentUpdate(benchmark::State& state)
{
    const int conditions = int(state.range(0));
    std::atomic<int> fits{0};
    AnalysisWindow window([&](const std::vector<Judgment>& judgments, FitMethod) {
        AnalysisResult result = countingAnalysis(judgments);
        ++fits;
        return result;
    });
    window.show();
    std::vector<Judgment> run;
    for (int i = 0; i < RunLength; ++i)
        run.push_back(judgmentInRun(i, conditions));
    window.setJudgments(run);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (window.judgmentsShown() != RunLength) {
        if (Clock::now() > deadline)
            fail("the first fit did not arrive");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (int(window.result().conditions.size()) != conditions)
        fail("the run does not fall into the conditions asked for");

    double handOver = 0, takeIn = 0, paint = 0;
    int next = RunLength; // a multiple of every count of conditions asked for
    for (auto _ : state) {
        const int fitsBefore = fits.load();
        const std::size_t shownBefore = window.judgmentsShown();

        const auto start = Clock::now();
        window.appendJudgment(judgmentInRun(next, conditions));
        next += conditions; // the run goes on in the first condition, the table's first row
        const auto handed = Clock::now();

        // The fit, on its own thread: not the window's time.
        while (fits.load() == fitsBefore)
            std::this_thread::yield();
        Clock::duration delivering{};
        while (window.judgmentsShown() == shownBefore) {
            const auto t0 = Clock::now();
            QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
            delivering = Clock::now() - t0;
        }
        const auto t1 = Clock::now();
        paintUntil({window.plot(), window.table()->viewport()});
        const auto painted = Clock::now();

        const double h = std::chrono::duration<double>(handed - start).count();
        const double d = std::chrono::duration<double>(delivering).count();
        const double p = std::chrono::duration<double>(painted - t1).count();
        handOver += h;
        takeIn += d;
        paint += p;
        state.SetIterationTime(h + d + p);
    }
    const double n = double(state.iterations());
    state.counters["hand_over_us"] = handOver / n * 1e6;
    state.counters["table_and_plot_us"] = takeIn / n * 1e6;
    state.counters["paint_us"] = paint / n * 1e6;
}
// For comparison: handing a judgment over to a closed window, whose worker stays asleep.
void HandOverClosed(benchmark::State& state)
{
    AnalysisWindow window(countingAnalysis);
    int next = 0;
    for (auto _ : state)
        window.appendJudgment(judgmentInRun(next++, 4));
}
BENCHMARK(HandOverClosed)->Unit(benchmark::kMicrosecond);

BENCHMARK(JudgmentUpdate)->Arg(1)->Arg(4)->Arg(40)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PaintCounter paintCounter;
    counter = &paintCounter;
    application.installEventFilter(&paintCounter);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
