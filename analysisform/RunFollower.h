#pragma once
// What the analysis window is given from the run: at its opening (and when recording starts,
// stops or changes file) every judgment of this run and, while recording, the results file's
// earlier runs; after that each new judgment of the run, once.
#include <utility>
#include <vector>

#include "results/GatheredJudgments.h"
#include "results/Recording.h"

class RunFollower {
public:
    explicit RunFollower(const Recording& recording) : recording_(recording) {}

    // Every judgment so far, this run's and the file's earlier ones.
    GatheredJudgments allJudgments();
    // The judgments of the run made since the last call to either.
    std::vector<Judgment> newJudgments();

    // The same, handed to a window (either system's: it takes setJudgments and
    // appendJudgment). Without a window the run's judgments count as handed over: opening
    // one gives it all of them.
    template <class Window>
    void giveAll(Window& window)
    {
        GatheredJudgments all = allJudgments();
        window.setJudgments(std::move(all.judgments), all.duplicates, std::move(all.problems));
    }
    template <class Window>
    void giveNew(Window* window)
    {
        for (const Judgment& judgment : newJudgments())
            if (window)
                window->appendJudgment(judgment);
    }

private:
    const Recording& recording_;
    std::size_t handedOver_ = 0; // judgments of the run the window has
};
