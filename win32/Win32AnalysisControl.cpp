#include "win32/Win32AnalysisControl.h"

#include "analysisform/DefaultAnalysis.h"
#include "analysisform/WindowPlacement.h"
#include "win32/PlacedControl.h"
#include "win32/Win32AnalysisWindow.h"

namespace {

ScreenRect screenRect(const RECT& r)
{
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

} // namespace

Win32AnalysisControl::Win32AnalysisControl(const Recording& recording, HWND owner,
                                           std::function<std::vector<RECT>()> keepClear)
    : recording_(recording), owner_(owner), keepClear_(std::move(keepClear)), follower_(recording)
{
}

Win32AnalysisControl::~Win32AnalysisControl() = default;

void Win32AnalysisControl::open()
{
    if (!window_) {
        window_ = std::make_unique<Win32AnalysisWindow>(owner_, analyseWithDefaultOptions, [this] {
            // A save must never replace the file the judgments are going to.
            return recording_.recording() ? recording_.path() : std::string();
        });
        giveAllJudgments();
        placeBesideOwner();
    } else {
        window_->show();
    }
    // Above the experiment window (it is owned by it), without the keyboard.
    SetWindowPos(window_->window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32AnalysisControl::placeBesideOwner()
{
    // Beside the experiment window where there is room, otherwise over its parameter boxes,
    // never over the pictures or the response button, inside the screen with the frame.
    AnalysisWindowRoom room;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor);
    room.screen = screenRect(monitor.rcWork);
    RECT owner;
    GetWindowRect(owner_, &owner);
    room.owner = screenRect(owner);
    for (const RECT& r : keepClear_())
        room.keepClear.push_back(screenRect(r));
    room.frame = window_->frame();
    const int dpi = window_->dpi();
    room.preferred = {scaled(AnalysisPreferredSize.width, dpi), scaled(AnalysisPreferredSize.height, dpi)};
    room.smallest = {scaled(AnalysisSmallestSize.width, dpi), scaled(AnalysisSmallestSize.height, dpi)};
    window_->showAt(analysisWindowPlace(room));
}

void Win32AnalysisControl::followRun()
{
    follower_.giveNew(window_.get());
}

void Win32AnalysisControl::sourcesChanged()
{
    if (window_)
        giveAllJudgments();
}

void Win32AnalysisControl::giveAllJudgments()
{
    follower_.giveAll(*window_);
}
