#include "analysisform/FitWorker.h"

#include <exception>

#include "platform/ThreadPriority.h"
#include "runtime/Exceptions.h"

namespace {

thread_local const std::atomic<bool>* workerCancelled = nullptr;

} // namespace

const std::atomic<bool>* FitWorker::cancelledOfThisThread()
{
    return workerCancelled;
}

FitWorker::FitWorker(Analyse analyse, Deliver deliver)
    : analyse_(std::move(analyse)), deliver_(std::move(deliver)), thread_([this] { run(); })
{
}

FitWorker::~FitWorker()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    cancelled_ = true;
    wake_.notify_all();
    thread_.join();
}

void FitWorker::replace(std::vector<Judgment> judgments)
{
    {
        const std::lock_guard lock(mutex_);
        incoming_ = std::move(judgments);
        replaceAll_ = true;
        changed_ = true;
    }
    wake_.notify_all();
}

void FitWorker::append(const Judgment& judgment)
{
    {
        const std::lock_guard lock(mutex_);
        incoming_.push_back(judgment);
        changed_ = true;
        lastAppend_ = std::chrono::steady_clock::now();
    }
    wake_.notify_all();
}

void FitWorker::setActive(bool active)
{
    {
        const std::lock_guard lock(mutex_);
        active_ = active;
    }
    wake_.notify_all();
}

void FitWorker::setMethod(FitMethod method)
{
    {
        const std::lock_guard lock(mutex_);
        if (method_ == method)
            return;
        method_ = method;
        changed_ = true;
    }
    wake_.notify_all();
}

void FitWorker::setOnFitStarting(std::function<void(std::size_t)> starting)
{
    const std::lock_guard lock(mutex_);
    starting_ = std::move(starting);
}

void FitWorker::run()
{
    // Fits run only on time no other thread wants: waking the worker never takes a
    // processor from the experiment's thread. On a busy machine the window lags behind the
    // run instead, and says so.
    runThisThreadWhenIdle();
    workerCancelled = &cancelled_;

    for (;;) {
        FitMethod method;
        std::function<void(std::size_t)> starting;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || (changed_ && active_); });
            // While the observer answers, the next key comes soon: the fit (and the
            // window's repaint after it) waits for a pause, so that neither ever shares the
            // machine with an answer.
            while (!stop_ && std::chrono::steady_clock::now() < lastAppend_ + QuietPeriod)
                wake_.wait_until(lock, lastAppend_ + QuietPeriod);
            if (stop_)
                return;
            if (replaceAll_) {
                judgments_ = std::move(incoming_);
                replaceAll_ = false;
            } else {
                judgments_.insert(judgments_.end(), incoming_.begin(), incoming_.end());
            }
            incoming_.clear();
            changed_ = false;
            method = method_;
            starting = starting_;
        }
        if (starting)
            starting(judgments_.size());

        Fit fit;
        fit.judgments = judgments_.size();
        try {
            fit.result = std::make_shared<const AnalysisResult>(analyse_(judgments_, method));
        } catch (const Exception& error) {
            fit.error = error.Message();
        } catch (const std::exception& error) {
            fit.error = error.what();
        }
        if (cancelled_)
            return; // the window is going: nothing more is delivered
        fit.number = delivered_.load() + 1;
        delivered_.store(fit.number);
        deliver_(std::move(fit));
    }
}
