/*
 * Installed as an event filter on each watched widget. A key press on a widget found in kinds_
 * goes to handle, which asks decide_ for a KeyDecision and carries it out. Any other event, or a
 * key on an unwatched object, passes through untouched. Returning true keeps Qt from delivering
 * the key to the control.
 */
#include "controls/ControlKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

#include "controls/ErrorBox.h"
#include "controls/FocusNavigation.h"
#include "controls/KeyCodes.h"
#include "controls/KeyRepeat.h"
#include "controls/TButton.h"
#include "runtime/VirtualKeys.h"

ControlKeys::ControlKeys(QWidget* window, const TabOrder& tabOrder, Decide decide, const KeyRepeat* repeat)
    : QObject(window), window_(window), tabOrder_(tabOrder), decide_(std::move(decide)), repeat_(repeat)
{
}

void ControlKeys::watch(QWidget* widget, FocusedControl kind)
{
    // Watching a widget again replaces its kind.
    kinds_[widget] = kind;
    widget->installEventFilter(this);
}

bool ControlKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto kind = kinds_.find(watched);
    if (kind == kinds_.end())
        return false;
    return handle(static_cast<QWidget*>(watched), kind->second, *static_cast<QKeyEvent*>(event));
}

bool ControlKeys::handle(QWidget* target, FocusedControl kind, QKeyEvent& event)
{
    const KeyDecision decision = decide_(kind, keyStrokeOf(event));
    switch (decision.action) {
    case KeyAction::Native:
        // Native returns without accepting, so the control's own key handling runs.
        return false;
    case KeyAction::Nothing:
        break;
    case KeyAction::AnswerLonger:
    case KeyAction::AnswerShorter:
        // Answer keys reach only a TButton that has an OnKeyDown handler; for any other target the
        // key is consumed and nothing happens.
        if (auto* button = qobject_cast<TButton*>(target); button && button->OnKeyDown) {
            const std::uint16_t key = decision.action == KeyAction::AnswerLonger ? VK_NUMPAD8 : VK_NUMPAD2;
            // When repeat_ is set, it decides whether the key is held; otherwise Qt's flag does.
            const bool autoRepeat = repeat_ ? repeat_->isRepeat(event) : event.isAutoRepeat();
            runHandler([&] { button->OnKeyDown(key, autoRepeat); });
        }
        break;
    case KeyAction::FocusNext:
    case KeyAction::FocusPrevious:
        tabOrder_.move(target, decision.action == KeyAction::FocusNext);
        break;
    case KeyAction::Press:
        if (auto* button = qobject_cast<QAbstractButton*>(target))
            button->click();
        break;
    case KeyAction::Mnemonic:
        pressMnemonic(window_, QChar(QLatin1Char(decision.letter)));
        break;
    case KeyAction::Close:
        window_->close();
        break;
    }
    // Every action except Native consumes the key, including Nothing, so the control never sees
    // it.
    event.accept();
    return true;
}
