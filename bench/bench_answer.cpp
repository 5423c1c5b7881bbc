// One answer's whole path inside the process, against the bare window doing the equivalent,
// interleaved in the same run: a keypad 8 or 2 sent to the focused widget, then events
// processed until every region the answer changes is painted: the comparison picture, the
// spin box's number and the judged grid cell. The bare window does the same with stock Qt
// widgets (BareWindow::Widgets::Answer). Each iteration times one answer of each; the
// counters give the means and the ratio (program / bare); picture_only_us and
// ratio_picture_only are against a bare window that swaps the picture alone, for reference.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says else. Before timing, it prints
// which widgets one answer paints and how often.
//
// With BENCH_RESULTS=FILE the program records every judgment into FILE, and with
// BENCH_ANALYSIS=1 its analysis window is open and following the answers.
//
// Run: build/bench/bench_answer --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMap>
#include <QPaintEvent>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>

#include "BareWindow.h"
#include "Form1Window.h"
#include "analysiswindow/RunAnalysisControl.h"
#include "recording/RecordingControl.h"
#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TSpinEdit.h"
#include "controls/TStringGrid.h"
#include "series/TrialSeries.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts the paint events each widget receives.
class PaintCounter : public QObject {
public:
    QMap<QWidget*, int> paints;
    QMap<QWidget*, QRegion> regions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            ++paints[widget];
            regions[widget] += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(widget->window(), QPoint()));
        }
        return false;
    }
};

PaintCounter* counter;
Form1Window* form;
BareWindow* bare;
BareWindow* pictureOnly;

void sendKeypad(QWidget* target, Qt::Key key)
{
    const QString text = key == Qt::Key_8 ? QStringLiteral("8") : QStringLiteral("2");
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeypadModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::KeypadModifier, text);
    QApplication::sendEvent(target, &release);
}

// Processes events until each of the widgets has been painted once more.
void paintUntil(std::initializer_list<QWidget*> widgets)
{
    QMap<QWidget*, int> before;
    for (QWidget* widget : widgets)
        before[widget] = counter->paints.value(widget);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    for (QWidget* widget : widgets) {
        while (counter->paints.value(widget) == before[widget]) {
            if (Clock::now() > deadline) {
                std::fprintf(stderr, "bench_answer: %s was not repainted\n", widget->metaObject()->className());
                std::exit(1);
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
    }
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A fresh series when the next answer would end this one: the last answer of a series also
// stops it, which is a different path.
void keepSeriesRunning()
{
    if (form->series().trialIndex() < LevelCount - 1 && form->Button5->isEnabled())
        return;
    if (form->Button5->isEnabled())
        form->form().Button5Click(&form->form());
    form->form().Button1Click(&form->form());
    form->form().Button4Click(&form->form());
    settle();
}

Clock::duration programAnswer(Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    const auto start = Clock::now();
    sendKeypad(target, key);
    paintUntil({form->Image2, form->SpinEdit1->editor(), form->StringGrid1->viewport()});
    return Clock::now() - start;
}

Clock::duration bareAnswer(Qt::Key key)
{
    const auto start = Clock::now();
    sendKeypad(bare, key);
    paintUntil({bare->comparison(), bare->spinBoxText(), bare->tableCells()});
    return Clock::now() - start;
}

Clock::duration pictureOnlyAnswer(Qt::Key key)
{
    const auto start = Clock::now();
    sendKeypad(pictureOnly, key);
    paintUntil({pictureOnly->comparison()});
    return Clock::now() - start;
}

void reportPaints(const char* title)
{
    settle();
    std::fprintf(stderr, "Paint events of one answer, %s:\n", title);
    for (auto it = counter->paints.cbegin(); it != counter->paints.cend(); ++it)
    {
        const QRect box = counter->regions.value(it.key()).boundingRect();
        std::fprintf(stderr, "  %s %s: %d, within %d,%d %dx%d of the window\n", it.key()->metaObject()->className(),
                     qPrintable(it.key()->objectName()), it.value(), box.x(), box.y(), box.width(), box.height());
    }
    counter->paints.clear();
    counter->regions.clear();
}

void reportPaintsOfOneAnswer()
{
    keepSeriesRunning();
    counter->paints.clear();
    counter->regions.clear();
    programAnswer(Qt::Key_8);
    reportPaints("program");
    bareAnswer(Qt::Key_8);
    reportPaints("bare window");
}

void AnswerPath(benchmark::State& state)
{
    double program = 0, bare = 0, picture = 0;
    Qt::Key key = Qt::Key_8;
    for (auto _ : state) {
        state.PauseTiming();
        keepSeriesRunning();
        form->activateWindow();
        form->Button2->setFocus();
        state.ResumeTiming();
        const auto p = programAnswer(key);
        const auto b = bareAnswer(key);
        const auto o = pictureOnlyAnswer(key);
        program += std::chrono::duration<double>(p).count();
        bare += std::chrono::duration<double>(b).count();
        picture += std::chrono::duration<double>(o).count();
        state.SetIterationTime(std::chrono::duration<double>(p).count());
        key = key == Qt::Key_8 ? Qt::Key_2 : Qt::Key_8;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["program_us"] = program / n * 1e6;
    state.counters["bare_us"] = bare / n * 1e6;
    state.counters["ratio"] = program / bare;
    state.counters["picture_only_us"] = picture / n * 1e6;
    state.counters["ratio_picture_only"] = program / picture;
}
BENCHMARK(AnswerPath)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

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
    auto program = std::make_unique<Form1Window>();
    auto bareWindow = std::make_unique<BareWindow>(BareWindow::Widgets::Answer);
    auto pictureOnlyWindow = std::make_unique<BareWindow>(BareWindow::Widgets::PicturesOnly);
    form = program.get();
    bare = bareWindow.get();
    pictureOnly = pictureOnlyWindow.get();
    bareWindow->show();
    pictureOnlyWindow->show();
    program->show();
    if (const QByteArray results = qgetenv("BENCH_RESULTS"); !results.isEmpty())
        program->recordingControl()->start(results.toStdString());
    if (qEnvironmentVariableIsSet("BENCH_ANALYSIS"))
        program->analysisControl()->open();
    program->activateWindow();
    settle();

    reportPaintsOfOneAnswer();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
