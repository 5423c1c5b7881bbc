/*
 * Remembers the focused control and its window when made; destruction reactivates that window and
 * gives the control its focus back.
 */
#include "controls/FocusComesBack.h"

#include <QApplication>

FocusComesBack::FocusComesBack() : focus_(QApplication::focusWidget())
{
    window_ = focus_ ? focus_->window() : QApplication::activeWindow();
}

FocusComesBack::~FocusComesBack()
{
    if (!window_ || !window_->isVisible())
        return;
    window_->activateWindow();
    // This is skipped if the control has moved to another window or can no longer take focus.
    if (focus_ && focus_->window() == window_ && focus_->isEnabled() && focus_->isVisible())
        focus_->setFocus(Qt::OtherFocusReason);
}
