#pragma once
// "集計とグラフ…" in the result grid's menu on Windows: opens the analysis window on every
// judgment of this run and, while recording, the results file's earlier runs, and keeps it
// following the run (analysisform/RunFollower, as on Linux).
#include <functional>
#include <memory>
#include <vector>

#include <windows.h>

#include "analysisform/RunFollower.h"
#include "results/Recording.h"

class Win32AnalysisWindow;

class Win32AnalysisControl {
public:
    // keepClear: the pictures and the response button of the experiment window, in screen
    // pixels; the analysis window never opens over them where the screen has room.
    Win32AnalysisControl(const Recording& recording, HWND owner, std::function<std::vector<RECT>()> keepClear);
    ~Win32AnalysisControl();

    // Shows the window (made at the first call) with every judgment so far.
    void open();
    // Hands the judgments of the run made since the last call to the window.
    void followRun();
    // Recording started, stopped or went to another file: the window reads its sources again.
    void sourcesChanged();

    Win32AnalysisWindow* window() const { return window_.get(); }

private:
    void giveAllJudgments();
    void placeBesideOwner();

    const Recording& recording_;
    HWND owner_;
    std::function<std::vector<RECT>()> keepClear_;
    RunFollower follower_;
    std::unique_ptr<Win32AnalysisWindow> window_;
};
