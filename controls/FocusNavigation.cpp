/*
 * Implements the window's own tab order, disabling that parks the focus on the window, and
 * mnemonic presses; which stop comes next is decided by nextFocusStop.
 */
#include "controls/FocusNavigation.h"

#include <QAbstractButton>
#include <QWidget>

#include "form/FocusOrder.h"

int TabOrder::indexOf(const QWidget* focus) const
{
    if (!focus)
        return -1;
    for (std::size_t i = 0; i < stops_.size(); ++i) {
        // The first match wins, so a widget inside two nested stops resolves to whichever comes
        // earlier in the order.
        if (stops_[i] == focus || stops_[i]->isAncestorOf(focus))
            return static_cast<int>(i);
    }
    return -1;
}

bool TabOrder::canTakeFocus(const QWidget* stop) const
{
    return stop->isEnabled() && stop->isVisible();
}

bool TabOrder::move(const QWidget* from, bool forward) const
{
    // A widget outside the order passes -1 on unchanged; the predicate skips disabled or hidden
    // stops.
    const int next = nextFocusStop(indexOf(from), forward, static_cast<int>(stops_.size()),
                                   [this](int i) { return canTakeFocus(stops_[static_cast<std::size_t>(i)]); });
    if (next < 0)
        return false;
    stops_[static_cast<std::size_t>(next)]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void setControlEnabled(QWidget* control, bool enabled)
{
    if (!enabled) {
        QWidget* window = control->window();
        const QWidget* focus = window->focusWidget();
        // Moving the focus to the window before disabling keeps Qt from handing it to the next
        // control.
        if (focus && (focus == control || control->isAncestorOf(focus)))
            window->setFocus(Qt::OtherFocusReason);
    }
    control->setEnabled(enabled);
}

QChar mnemonicOf(const QString& caption)
{
    // The std::string overload parses the caption; its 0 for no mnemonic becomes a null QChar.
    const char letter = mnemonicOf(caption.toStdString());
    return letter ? QChar(QLatin1Char(letter)) : QChar();
}

bool pressMnemonic(QWidget* window, QChar ch)
{
    if (ch.isNull())
        return false;
    const auto buttons = window->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        const QChar mnemonic = mnemonicOf(button->text());
        // Buttons are tried in findChildren order, and only the first enabled, visible match is
        // clicked.
        if (!mnemonic.isNull() && mnemonic.toUpper() == ch.toUpper() && button->isEnabled() && button->isVisible()) {
            button->click();
            return true;
        }
    }
    return false;
}
