#include "controls/TButton.h"

#include <QKeyEvent>

#include "controls/ErrorBox.h"
#include "controls/FocusNavigation.h"
#include "controls/KeyCodes.h"
#include "controls/KeyRepeat.h"

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick)
            runHandler(OnClick);
    });
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    const bool keypadDigitForHandler = OnKeyDown && keypadDigit(*event) >= 0;
    switch (keypadDigitForHandler ? Qt::Key_unknown : event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        return;
    default:
        break;
    }

    if (OnKeyDown) {
        const std::uint16_t key = virtualKeyCode(*event);
        const bool autoRepeat = repeat_ ? repeat_->isRepeat(*event) : event->isAutoRepeat();
        runHandler([&] { OnKeyDown(key, autoRepeat); });
    }
    // Qt's own handling would take a keypad digit that arrives as an arrow for an arrow.
    if (keypadDigitForHandler)
        return;
    // A button takes no typed characters, so a letter typed here works as a mnemonic.
    if (pressPlainMnemonic(window(), *event))
        return;
    QPushButton::keyPressEvent(event);
}

bool TButton::event(QEvent* event)
{
    // Qt's mnemonic (Alt + letter) animates the press and clicks a moment later; click at once.
    if (event->type() == QEvent::Shortcut) {
        if (isEnabled())
            click();
        return true;
    }
    return QPushButton::event(event);
}
