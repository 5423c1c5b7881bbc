#pragma once
// The fits of the analysis window, on a thread of their own so that the window's thread (the
// experiment's) never waits for one. The judgments are handed over as they come; the worker
// keeps its own copy. Latest wins: whatever arrived while a fit ran goes into one next fit,
// so a fit is never made for a state that is already out of date when it starts. A fit
// waits for a pause in the judgments (QuietPeriod), which the observer makes anyway while
// looking at the next level.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analysis/Analysis.h"

class FitWorker {
public:
    using Analyse = std::function<AnalysisResult(const std::vector<Judgment>&, FitMethod)>;

    struct Fit {
        std::uint64_t number = 0;                     // 1, 2, … in the order the fits were made
        std::size_t judgments = 0;                    // how many judgments it covers
        std::shared_ptr<const AnalysisResult> result; // empty when the analysis failed
        std::string error;                            // its message then
    };
    // Called on the worker's thread after each fit.
    using Deliver = std::function<void(Fit)>;

    FitWorker(Analyse analyse, Deliver deliver);
    // Cancels a fit under way (see cancelledOfThisThread) and waits for it to end; no fit
    // starts or is delivered after it. A window closing so never waits for a whole fit on
    // idle time.
    ~FitWorker();
    FitWorker(const FitWorker&) = delete;
    FitWorker& operator=(const FitWorker&) = delete;

    void replace(std::vector<Judgment> judgments);
    void append(const Judgment& judgment);

    // While inactive, judgments are kept but no fit is made; the first fit after becoming
    // active again covers them all.
    void setActive(bool active);

    // The fitting method of the next fits; a change fits the judgments again.
    void setMethod(FitMethod method);

    // Called on the worker's thread as a fit starts, with the count of judgments it covers:
    // the judgments have paused, and a window may now say that it is fitting.
    void setOnFitStarting(std::function<void(std::size_t judgments)> starting);

    // A fit starts once no judgment has been appended for this long.
    static constexpr std::chrono::milliseconds QuietPeriod{100};

    // On a worker's thread, the flag its destructor sets, for the analysis to end early
    // (AnalysisOptions::cancelled); nullptr on any other thread.
    static const std::atomic<bool>* cancelledOfThisThread();

    // The number of the newest fit delivered so far.
    std::uint64_t newestFit() const { return delivered_.load(); }

private:
    void run();

    Analyse analyse_;
    Deliver deliver_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Judgment> incoming_; // handed over, not yet taken by the worker
    bool replaceAll_ = false;        // incoming_ replaces all the worker has
    bool changed_ = false;
    FitMethod method_ = FitMethod::MaximumLikelihood;
    bool active_ = true;
    bool stop_ = false;
    std::chrono::steady_clock::time_point lastAppend_{};
    std::function<void(std::size_t)> starting_;

    std::vector<Judgment> judgments_; // the worker's own, touched only on its thread
    std::atomic<std::uint64_t> delivered_{0};
    std::atomic<bool> cancelled_{false};
    std::thread thread_; // last: it starts once everything above exists
};
