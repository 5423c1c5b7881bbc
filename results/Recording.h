#pragma once
// The results of this run as the window makes them: each judgment with the stimulus on
// screen, kept in memory, and, while recording, written to the results file off the
// answer's path. A file that fails keeps every unwritten judgment for the next one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "results/Judgment.h"
#include "results/RunRecord.h"
#include "results/ShownStimulus.h"

class ResultsWriter;

class Recording {
public:
    explicit Recording(std::string session);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // What the observer sees: the test figure and the comparison bar as last drawn.
    void testDrawn(const FigureValues& figure) { figure_ = figure; }
    void comparisonDrawn(const ShownComparison& comparison) { comparison_ = comparison; }

    // A judgment of the given trial (1 … 11; trial 1 opens a new series), at the local time
    // given, rtMs after its level was shown. Kept in memory; while recording, the file gets
    // it at the next queueForFile().
    const Judgment& judge(int trial, bool longer, double rtMs, std::string time);
    // Hands the judgments made since the last call to the file's writer. The window calls
    // it once the next level's picture is on its way to the screen: waking the writer's
    // thread is not part of an answer.
    void queueForFile();

    // Records into the file from now on: the judgments a failed file could not take are
    // written first. Raises EFCreateError (and writes nothing) when the file cannot be
    // opened, with the system's reason where it gave one, or ENotResultsFile when it is not
    // a results file; the previous file, if any, then stays in use.
    // onFailure runs on the writer's thread when a write fails.
    void startFile(const std::string& path, std::function<void()> onFailure);
    // Recording was asked for into this file and it could not be opened (failure: the
    // message, naming the file and the reason): from now on every judgment is kept as a
    // failed file keeps them, for a later startFile(), to this file or another. A file in use
    // is let go first, what it could not take kept with them.
    void holdFor(const std::string& path, const std::string& failure);
    // Stops recording; unwritten judgments stay kept for a later file.
    void stopFile();

    bool recording() const { return writer_ != nullptr; }
    // Whether judgments are kept for a file that could not be opened (holdFor()).
    bool holding() const { return holding_; }
    // For tests and for closing: waits until every queued judgment is written or writing
    // has failed.
    void waitWritten();
    const std::string& path() const { return path_; }

    // The judgments meant for a file and not in it: kept from a failed file (also one
    // stopped since) or queued and not yet written. Call waitWritten() first for a count
    // that no writing changes.
    std::size_t unwrittenCount() const;
    // Why they are not written: the failed write's message (the file and the reason), empty
    // when nothing failed.
    std::string failure() const;
    // Takes the unwritten judgments, in order, once what is queued is written or has
    // failed; the file, if any, takes nothing more. For the recovery file at the end.
    std::vector<Judgment> takeUnwritten();

    const std::string& observer() const { return observer_; }
    void setObserver(std::string observer) { observer_ = std::move(observer); }

    const std::string& session() const { return session_; }
    const RunRecord& record() const { return record_; }

private:
    std::string session_;
    std::string observer_;
    FigureValues figure_;
    ShownComparison comparison_;
    int series_ = 0;
    RunRecord record_;
    std::unique_ptr<ResultsWriter> writer_;
    std::string path_;
    std::vector<Judgment> unwritten_; // from a stopped file that had failed
    std::string stoppedFailure_;      // why that file failed
    std::size_t unqueued_ = 0;        // the last judgments of the record, not yet queued
    bool holding_ = false;            // every new judgment goes to unwritten_
};
