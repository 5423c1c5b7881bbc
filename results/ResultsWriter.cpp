/*
 * Runs one writer thread that moves judgments from a mutex-guarded deque into the results file,
 * one row per append. Callers queue rows and signal wake_, and run() formats the front row under
 * the lock, writes it with the lock released, and pops it only when the write succeeded. A failure
 * records its message, sets stopped_ and calls the handler outside the lock while reporting_ is
 * set. Each finished round signals idle_, which waitIdle() and takeUnwritten() wait on, and the
 * destructor sets closing_ and joins the thread.
 */
#include "results/ResultsWriter.h"

#include <iterator>

#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"

// file_ is declared before thread_, so if the open throws, no thread exists to join.
ResultsWriter::ResultsWriter(const std::string& path, FailureHandler onFailure)
    : file_(path), onFailure_(std::move(onFailure)), thread_([this] { run(); })
{
}

ResultsWriter::~ResultsWriter()
{
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so that run() cannot check its predicate, miss the flag and then
        // sleep.
        closing_ = true;
    }
    wake_.notify_one();
    // run() returns only when the queue is empty or writing has stopped, so this join also waits
    // for every queued row to be written.
    thread_.join();
}

void ResultsWriter::append(Judgment judgment)
{
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(judgment));
    }
    wake_.notify_one();
}

void ResultsWriter::appendAll(std::vector<Judgment> judgments)
{
    {
        const std::lock_guard lock(mutex_);
        queue_.insert(queue_.end(), std::make_move_iterator(judgments.begin()),
                      std::make_move_iterator(judgments.end()));
    }
    wake_.notify_one();
}

void ResultsWriter::waitIdle()
{
    std::unique_lock lock(mutex_);
    // reporting_ keeps this waiting until the failure handler has returned, not just until the
    // failed write ends.
    idle_.wait(lock, [this] { return !writing_ && !reporting_ && (queue_.empty() || stopped_); });
}

bool ResultsWriter::failed() const
{
    const std::lock_guard lock(mutex_);
    return failed_;
}

std::string ResultsWriter::failure() const
{
    const std::lock_guard lock(mutex_);
    return failure_;
}

std::size_t ResultsWriter::pending() const
{
    const std::lock_guard lock(mutex_);
    return queue_.size();
}

std::vector<Judgment> ResultsWriter::takeUnwritten()
{
    std::unique_lock lock(mutex_);
    // Once stopped_ is set, run() will not begin another row, and the wait lets a write under way
    // finish and either pop or keep its row.
    stopped_ = true;
    idle_.wait(lock, [this] { return !writing_; });
    std::vector<Judgment> rows(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
    queue_.clear();
    return rows;
}

void ResultsWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // A stopped writer with rows still queued sleeps until closing_ is set, then returns at
        // the next check.
        wake_.wait(lock, [this] { return closing_ || (!stopped_ && !queue_.empty()); });
        if (stopped_ || queue_.empty())
            return; // closing, with nothing (more) to write
        writing_ = true;
        std::string failure;
        try {
            // The front stays in the queue until it is written: a failed row is kept.
            std::string row = resultsRow(queue_.front());
            // The row text is built while the lock is held, and only the disk write runs unlocked.
            lock.unlock();
            file_.append(row);
        } catch (const Exception& e) {
            failure = e.Message();
        } catch (const std::exception&) {
            failure = formatMessage("ファイル %s に書き込めません", file_.path());
        }
        // If resultsRow threw, the lock was never released, so it is taken back only when needed.
        if (!lock.owns_lock())
            lock.lock();
        writing_ = false;
        if (failure.empty()) {
            queue_.pop_front();
        } else {
            failed_ = true;
            failure_ = failure;
            stopped_ = true;
        }
        // The handler runs at most once, because stopped_ is now set and run() only returns from
        // then on.
        if (!failure.empty() && onFailure_) {
            reporting_ = true;
            lock.unlock();
            onFailure_(failure);
            lock.lock();
            reporting_ = false;
        }
        // notify_all, since waitIdle() and takeUnwritten() may be waiting at the same time.
        idle_.notify_all();
    }
}
