/*
 * Collects this run's judgments and the results file's rows of other sessions into one list
 * without duplicates. The file's source comes first and this run's last, so a row that is in both
 * keeps its place in the file. Read errors and conflicts are added to problems rather than thrown;
 * on a conflict the file is dropped entirely, and only the run's judgments remain, themselves
 * deduplicated.
 */
#include "results/GatheredJudgments.h"

#include "results/DistinctJudgments.h"
#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"

namespace {

// The file's rows of other sessions, each with its line.
JudgmentSource otherRuns(const std::string& path, const std::string& session, std::vector<std::string>& problems)
{
    // The reader's warnings replace whatever problems held; gatherJudgments passes its list while
    // it is still empty.
    JudgmentSource source{path, {}, {}};
    ResultsRead read = readResultsFileWithWarnings(path);
    problems = std::move(read.warnings);
    for (std::size_t i = 0; i < read.judgments.size(); ++i) {
        // This session's rows are skipped because the run in memory holds them, including any not
        // yet written.
        if (read.judgments[i].session == session)
            continue;
        source.judgments.push_back(std::move(read.judgments[i]));
        source.lines.push_back(read.lines[i]);
    }
    return source;
}

} // namespace

GatheredJudgments gatherJudgments(const std::string& recordedFile, const std::string& session,
                                  std::vector<Judgment> run)
{
    GatheredJudgments gathered;
    std::vector<JudgmentSource> sources;
    if (!recordedFile.empty()) {
        try {
            sources.push_back(otherRuns(recordedFile, session, gathered.problems));
        } catch (const Exception& e) {
            gathered.problems.push_back(e.Message());
        }
    }
    // Zero or one, and in either case the index that this run's source gets next.
    const std::size_t fileSources = sources.size();
    sources.push_back({"この実行の判断", std::move(run), {}});
    try {
        // The sources are passed by value and so copied, which leaves the run's judgments in
        // sources for the fallback below.
        DistinctJudgments distinct = distinctJudgments(sources);
        gathered.judgments = std::move(distinct.judgments);
        gathered.duplicates = distinct.duplicates;
    } catch (const EConflictingJudgments& e) {
        gathered.problems.push_back(e.Message());
        // The run's own judgments stand; only the file's contradicting rows are in doubt.
        DistinctJudgments own = distinctJudgments({std::move(sources[fileSources])});
        gathered.judgments = std::move(own.judgments);
        gathered.duplicates = own.duplicates;
    }
    return gathered;
}
