#pragma once
// The control that had the keyboard before the close button took it. A click on 閉じる moves
// the focus there before the window asks whether it may close; a close the experimenter
// cancels gives the focus back, so that the next Enter goes where it went before (次の試行,
// mid-series the response button), not to 閉じる, where it would quit.
template <typename Control>
class FocusBeforeClosing {
public:
    explicit FocusBeforeClosing(Control closeButton) : close_(closeButton) {}

    // The focus moved to this control of the window (or to the window itself).
    void moved(Control to)
    {
        if (to != close_)
            before_ = to;
    }
    // A control that is going away is never given the focus back.
    void forget(Control gone)
    {
        if (before_ == gone)
            before_ = Control{};
    }
    // After a cancelled close, with the focus now here: the control to give it back to, or
    // Control{} to leave it where it is.
    Control giveBack(Control focusNow) const { return focusNow == close_ ? before_ : Control{}; }

private:
    Control close_;
    Control before_{};
};
