#pragma once
// Writes judgments to a results file on a thread of its own, so that the answer's path
// never waits for the disk. Rows are written in the order appended. The first write that
// fails stops the writing: that row and every later one stay in memory, nothing is
// dropped, and the failure handler runs once. takeUnwritten() hands the kept rows to the
// next writer (same file or another), which writes them first.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "results/Judgment.h"
#include "results/ResultsFile.h"

class ResultsWriter {
public:
    // Runs on the writer thread (also while the destructor waits for it) with the message
    // of the failed write, and must not throw; the window posts it to its own thread.
    using FailureHandler = std::function<void(const std::string& message)>;

    // Opens the file on the calling thread, so that a refusal is known at once: throws
    // as ResultsFile does, and then no thread is started.
    explicit ResultsWriter(const std::string& path, FailureHandler onFailure = {});
    // Writes what is queued, unless writing has stopped, then ends the thread. Rows kept
    // after a failure go with it: take them first.
    ~ResultsWriter();
    ResultsWriter(const ResultsWriter&) = delete;
    ResultsWriter& operator=(const ResultsWriter&) = delete;

    // Queues and returns at once.
    void append(Judgment judgment);
    // Queues rows kept from an earlier writer; call it before the first append.
    void appendAll(std::vector<Judgment> judgments);

    // Waits until every row queued is written, or writing has stopped and the failure
    // handler has returned. Not from the handler.
    void waitIdle();
    bool failed() const;
    // Why writing stopped: the failed write's message, naming the file and the reason;
    // empty while nothing failed.
    std::string failure() const;
    // Rows queued and not written: after a failure, those kept for the next writer.
    std::size_t pending() const;

    // Stops the writing (a write under way is finished) and hands over the rows not
    // written, in order. Rows appended later are kept for another call.
    std::vector<Judgment> takeUnwritten();

    const std::string& path() const { return file_.path(); }

private:
    void run();

    ResultsFile file_;
    FailureHandler onFailure_;
    mutable std::mutex mutex_;
    std::condition_variable wake_; // rows queued, or closing
    std::condition_variable idle_; // a write finished
    std::deque<Judgment> queue_;   // its front is being written while writing_
    bool writing_ = false;
    bool stopped_ = false; // failed or handed over: nothing more is written
    bool failed_ = false;
    std::string failure_;
    bool reporting_ = false; // the failure handler is running
    bool closing_ = false;
    std::thread thread_; // last: started once everything above exists
};
