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
    // With NumLock off the keypad's digit keys arrive as arrows, Home, Page Up and so on; on a
    // button they stay digits, which move no focus and press nothing.
    const bool keypadKey = keypadDigit(*event) >= 0;
    switch (keypadKey ? Qt::Key_unknown : event->key()) {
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
    // Qt's own handling would take a keypad digit that arrives as an arrow for an arrow. A
    // button without a handler takes no digits: the key goes on to the window unused, as a
    // digit does with NumLock on.
    if (keypadKey) {
        if (!OnKeyDown)
            event->ignore();
        return;
    }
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
