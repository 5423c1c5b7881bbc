// The analysis window's behaviour on every system (analysisform/): the two files a save
// writes, with the system's folder separators; what a save refuses and asks; the status line;
// and the fits on a thread of their own, at the system's idle priority, after a pause.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analysisform/AnalysisStatus.h"
#include "analysisform/DefaultAnalysis.h"
#include "analysisform/FitWorker.h"
#include "analysisform/SaveFileNames.h"
#include "analysisform/SaveGuard.h"
#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"
#include "tests/portable/AnalysisFormSystem.h"
#include "tests/portable/PortableTest.h"

using portable_test::TemporaryFolder;
using portable_test::writeBytes;

namespace {

// The message of the error the call raises, or "".
template <typename Call>
std::string errorOf(Call call)
{
    // Only Exception is caught. Anything else reaches main's catch and counts as a failure there,
    // and a call that raises nothing gives "".
    try {
        call();
    } catch (const Exception& error) {
        return error.Message();
    }
    return {};
}

} // namespace

TEST_CASE("a save's two files: the plot under the name chosen, the table beside it")
{
    struct Row {
        const char* chosen;
        const char* plot;
        const char* table;
    };
    // Only the last extension of the file's own name is replaced, so the dot in "d.v2" and a
    // leading dot are left alone. A chosen name ending in ".csv" in any case becomes the table,
    // and the plot takes ".png".
    const std::vector<Row> rows = {
        {"/d/a.png", "/d/a.png", "/d/a.csv"},
        {"/d/a.svg", "/d/a.svg", "/d/a.csv"},
        {"/d/a.b.png", "/d/a.b.png", "/d/a.b.csv"},
        {"/d.v2/plot", "/d.v2/plot", "/d.v2/plot.csv"},
        {"/d/.plot.svg", "/d/.plot.svg", "/d/.plot.csv"},
        {"/d/T.CSV", "/d/T.png", "/d/T.CSV"},
        {"グラフ 1.png", "グラフ 1.png", "グラフ 1.csv"},
    };
    for (const Row& row : rows) {
        const SaveFileNames names = saveFileNames(row.chosen);
        CHECK_EQ_ROW(row.chosen, names.plot, std::string(row.plot));
        CHECK_EQ_ROW(row.chosen, names.table, std::string(row.table));
    }
}

TEST_CASE("a save never replaces a results file nor the file being recorded; it names what it replaces")
{
    TemporaryFolder folder;
    const std::string results = folder.path("結果.csv"), plot = folder.path("グラフ.png"), table = folder.path("グラフ.csv");
    // The results file starts with a UTF-8 byte-order mark and the results header, so the table
    // name points at a file that holds results.
    writeBytes(results, "\xEF\xBB\xBF" + resultsHeader() + "\r\n");
    const SaveFileNames overResults{folder.path("結果.png"), results};
    CHECK_EQ(errorOf([&] { refuseToReplaceJudgments(overResults, ""); }),
             "ファイル " + results + " は結果ファイルです。集計の保存で置き換えることはできません");
    // The file being recorded, still empty, under a name that differs in its spelling only.
    const std::string recorded = folder.path("run.csv");
    writeBytes(recorded, "");
    // On Linux the other spelling adds "./"; on Windows it upper-cases the part before the last
    // dot. The refusal is still expected, so the check has to find the same file and not merely
    // compare strings.
    const std::string sameRecorded = folder.path(otherSpellingOf("run.csv"));
    CHECK_EQ(errorOf([&] { refuseToReplaceJudgments({folder.path("run.png"), sameRecorded}, recorded); }),
             "ファイル " + sameRecorded + " は記録中の結果ファイルです。集計の保存で置き換えることはできません");
    // Neither name is a results file or the recorded one, so nothing is raised.
    CHECK_EQ(errorOf([&] { refuseToReplaceJudgments({plot, table}, recorded); }), std::string());

    // Only names that exist are listed, plot before table, whatever order they were written in.
    CHECK(filesReplaced({plot, table}).empty());
    writeBytes(table, "old");
    CHECK(filesReplaced({plot, table}) == std::vector<std::string>{table});
    writeBytes(plot, "old");
    CHECK(filesReplaced({plot, table}) == (std::vector<std::string>{plot, table}));
    // The question is followed by each name on a line of its own.
    CHECK_EQ(replaceQuestion({plot, table}), "次のファイルはすでにあります。置き換えますか？\n" + plot + "\n" + table);
}

TEST_CASE("the status line: judgments shown, being fitted, duplicates and what could not be read")
{
    AnalysisStatus status;
    status.shown = 11;
    status.received = 11;
    CHECK_EQ(analysisStatusText(status), std::string("判断 11 件"));
    // Once received passes shown, the text adds the "集計中" count. Duplicates, the number of
    // problems and the fit error each add a part after a full-width space. The tooltip lists only
    // the problems, one per line.
    status.received = 13;
    status.duplicates = 2;
    status.problems = {"結果ファイル a.csv の 3 行目: 途中で切れた行を読み飛ばしました", "b.csv: 読めません"};
    status.fitError = "メモリが足りません";
    CHECK_EQ(analysisStatusText(status),
             std::string("判断 11 件（13 件まで集計中）　重複した行 2 行は 1 回だけ数えました"
                         "　読めなかったもの 2 件: 結果ファイル a.csv の 3 行目: 途中で切れた行を読み飛ばしました"
                         "　集計できません: メモリが足りません"));
    CHECK_EQ(analysisStatusToolTip(status),
             std::string("結果ファイル a.csv の 3 行目: 途中で切れた行を読み飛ばしました\nb.csv: 読めません"));
}

TEST_CASE("the fits: on a thread of their own at idle priority, after a pause, the latest judgments")
{
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<FitWorker::Fit> fits;
    std::atomic<bool> idle{false}, otherThread{false};
    const std::thread::id windowThread = std::this_thread::get_id();
    FitWorker worker(
        [&](const std::vector<Judgment>& judgments, FitMethod) {
            idle = runsWhenIdle();
            otherThread = std::this_thread::get_id() != windowThread;
            AnalysisResult result;
            result.conditions.resize(judgments.size());
            return result;
        },
        [&](FitWorker::Fit fit) {
            const std::lock_guard lock(mutex);
            fits.push_back(std::move(fit));
            arrived.notify_all();
        });
    // Judgments in quick succession: a fit once they pause, covering them all.
    for (int i = 0; i < 5; ++i)
        worker.append(Judgment{});
    std::unique_lock lock(mutex);
    // The wait is for a fit covering all five, so an earlier fit of fewer judgments does not end
    // it; it gives up after 20 seconds.
    CHECK(arrived.wait_for(lock, std::chrono::seconds(20), [&] { return !fits.empty() && fits.back().judgments == 5; }));
    // With no fit at all, fits.back() below would be undefined.
    if (fits.empty())
        return;
    CHECK_EQ(fits.back().judgments, std::size_t(5));
    CHECK_EQ(fits.back().result->conditions.size(), std::size_t(5));
    // The fit delivered last is the newest one the worker started.
    CHECK_EQ(fits.back().number, worker.newestFit());
    CHECK(otherThread.load());
    CHECK(idle.load());
}

TEST_CASE("a fit under way is cancelled when its worker goes, and nothing is delivered after")
{
    // Two conditions of judgments, each a fit with a bootstrap.
    std::vector<Judgment> judgments;
    // This builds 2 observers × 11 levels × 4 judgments = 88. At each level the first (level −
    // 100) / 25 answers are "longer", from none at 100 to 120 up to all four at 200.
    for (int observer = 0; observer < 2; ++observer)
        for (int level = 100; level <= 200; level += 10)
            for (int k = 0; k < 4; ++k) {
                Judgment j;
                j.observer = observer ? "b" : "a";
                j.figure.lineLength = 150;
                j.compLength = level;
                j.longer = k < (level - 100) / 25;
                judgments.push_back(j);
            }
    std::mutex mutex;
    std::condition_variable started;
    bool fitting = false;
    std::atomic<bool> flagSeen{false}, cancelledThrown{false}, delivered{false};
    {
        FitWorker worker(
            [&](const std::vector<Judgment>& all, FitMethod method) {
                {
                    const std::lock_guard lock(mutex);
                    fitting = true;
                }
                started.notify_all();
                // The fit is under way when the worker goes: the analysis sees the flag.
                const std::atomic<bool>* cancelled = FitWorker::cancelledOfThisThread();
                flagSeen = cancelled != nullptr;
                while (cancelled && !cancelled->load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                try {
                    return analyseWithDefaultOptions(all, method);
                } catch (const EAnalysisCancelled&) {
                    cancelledThrown = true;
                    throw;
                }
            },
            [&](FitWorker::Fit) { delivered = true; });
        worker.replace(judgments);
        std::unique_lock lock(mutex);
        // Leaving the block only after the fit has started means the worker is destroyed mid-fit,
        // not before the fit begins.
        CHECK(started.wait_for(lock, std::chrono::seconds(20), [&] { return fitting; }));
    }
    CHECK(flagSeen.load());
    CHECK(cancelledThrown.load());
    CHECK(!delivered.load());
    // The flag belongs to the worker's thread only; the calling thread never has one.
    CHECK(FitWorker::cancelledOfThisThread() == nullptr);

    // Not cancelled, the same analysis is whole.
    const AnalysisResult whole = analyseWithDefaultOptions(judgments, FitMethod::MaximumLikelihood);
    CHECK_EQ(whole.conditions.size(), std::size_t(2));
}
