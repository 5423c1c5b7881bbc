/*
 * Keeps each judgment in the run record and tracks which ones still have to reach a results file.
 * A judgment made while a writer exists is counted in unqueued_ until queueForFile() hands it
 * over, and one made while holding goes straight to unwritten_. startFile(), stopFile() and
 * holdFor() move the unwritten judgments between the writer and unwritten_, so changing or failing
 * files loses none of them.
 */
#include "results/Recording.h"

#include <cmath>

#include "results/ResultsFile.h"
#include "results/ResultsWriter.h"
#include "runtime/Exceptions.h"

Recording::Recording(std::string session) : session_(std::move(session)) {}

Recording::~Recording()
{
    // Hands any judgments not yet queued to the writer before it is destroyed.
    queueForFile();
}

const Judgment& Recording::judge(int trial, bool longer, double rtMs, std::string time)
{
    // Trial 1 starts the next series, so the first series is 1.
    if (trial == 1)
        ++series_;
    Judgment j;
    j.session = session_;
    j.observer = observer_;
    j.series = series_;
    j.trial = trial;
    j.time = std::move(time);
    j.figure = figure_;
    j.compLength = comparison_.compLength;
    j.compHeight = comparison_.compHeight;
    j.longer = longer;
    // To the tenth of a millisecond the file keeps, so that memory and file agree.
    j.rtMs = std::round(rtMs * 10) / 10;
    record_.append(std::move(j));
    // With a file, the judgment waits for queueForFile(); while holding, it is kept at once; with
    // neither, it stays only in memory.
    if (writer_)
        ++unqueued_;
    else if (holding_)
        unwritten_.push_back(record_[record_.size() - 1]);
    return record_[record_.size() - 1];
}

void Recording::queueForFile()
{
    // The last unqueued_ entries of the record are the ones not yet handed over: with 10 judgments
    // and 2 unqueued, indices 8 and 9 go.
    for (std::size_t i = record_.size() - unqueued_; writer_ && i < record_.size(); ++i)
        writer_->append(record_[i]);
    unqueued_ = 0;
}

std::vector<Judgment> Recording::takeUnwritten()
{
    queueForFile();
    std::vector<Judgment> rows = std::move(unwritten_);
    unwritten_.clear();
    stoppedFailure_.clear();
    if (writer_) {
        // A file that works takes what is queued; one that failed keeps it.
        writer_->waitIdle();
        std::vector<Judgment> kept = writer_->takeUnwritten();
        rows.insert(rows.end(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    }
    return rows;
}

void Recording::startFile(const std::string& path, std::function<void()> onFailure)
{
    // The old file is let go only once the new one is open; what it could not take goes first.
    std::unique_ptr<ResultsWriter> writer;
    try {
        writer = std::make_unique<ResultsWriter>(path, [onFailure = std::move(onFailure)](const std::string&) {
            onFailure();
        });
    } catch (const EResultsFileOpenError& e) {
        // The open error becomes EFCreateError with the reason appended; writer_ is left
        // untouched, so the old file stays in use.
        throw EFCreateError(e.Message() + "（" + e.reason() + "）");
    }
    // The old writer's unwritten judgments and the kept ones go, in order, to the new file before
    // it replaces the old one.
    writer->appendAll(takeUnwritten());
    writer_ = std::move(writer);
    path_ = path;
    holding_ = false;
}

void Recording::holdFor(const std::string& path, const std::string& failure)
{
    stopFile();
    path_ = path;
    stoppedFailure_ = failure;
    holding_ = true;
}

void Recording::stopFile()
{
    // The reason is read before takeUnwritten(), which clears stoppedFailure_, and it is kept only
    // if judgments remain unwritten.
    std::string failure = writer_ ? writer_->failure() : stoppedFailure_;
    unwritten_ = takeUnwritten();
    stoppedFailure_ = unwritten_.empty() ? std::string() : std::move(failure);
    writer_.reset();
    holding_ = false;
}

std::size_t Recording::unwrittenCount() const
{
    // Counts the kept judgments, those not yet handed to the writer, and the writer's pending
    // ones.
    return unwritten_.size() + unqueued_ + (writer_ ? writer_->pending() : 0);
}

std::string Recording::failure() const
{
    if (writer_)
        return writer_->failure();
    return stoppedFailure_;
}

void Recording::waitWritten()
{
    queueForFile();
    if (writer_)
        writer_->waitIdle();
}
