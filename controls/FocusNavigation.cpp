#include "controls/FocusNavigation.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

int TabOrder::indexOf(const QWidget* focus) const
{
    if (!focus)
        return -1;
    for (std::size_t i = 0; i < stops_.size(); ++i) {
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
    const int count = static_cast<int>(stops_.size());
    if (count == 0)
        return false;
    int at = indexOf(from);
    if (at < 0)
        at = forward ? count - 1 : 0;
    for (int step = 1; step <= count; ++step) {
        const int i = ((forward ? at + step : at - step) % count + count) % count;
        if (canTakeFocus(stops_[i])) {
            stops_[i]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void setControlEnabled(QWidget* control, bool enabled)
{
    if (!enabled) {
        QWidget* window = control->window();
        const QWidget* focus = window->focusWidget();
        if (focus && (focus == control || control->isAncestorOf(focus)))
            window->setFocus(Qt::OtherFocusReason);
    }
    control->setEnabled(enabled);
}

QChar mnemonicOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1];
        ++i; // "&&" is a plain ampersand
    }
    return {};
}

bool pressMnemonic(QWidget* window, QChar ch)
{
    if (ch.isNull())
        return false;
    const auto buttons = window->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        const QChar mnemonic = mnemonicOf(button->text());
        if (!mnemonic.isNull() && mnemonic.toUpper() == ch.toUpper() && button->isEnabled() && button->isVisible()) {
            button->click();
            return true;
        }
    }
    return false;
}

bool pressPlainMnemonic(QWidget* window, const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier) || event.text().isEmpty())
        return false;
    return pressMnemonic(window, event.text().front());
}
