#include "controls/TButton.h"

#include <QKeyEvent>

#include "controls/ErrorBox.h"
#include "controls/FocusNavigation.h"
#include "controls/KeyCodes.h"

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
    switch (event->key()) {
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
        const bool autoRepeat = repeat_.isRepeat(*event);
        runHandler([&] { OnKeyDown(key, autoRepeat); });
    }
    // A button takes no typed characters, so a letter typed here works as a mnemonic.
    const bool plainCharacter = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plainCharacter && !event->text().isEmpty() && pressMnemonic(window(), event->text().front()))
        return;
    QPushButton::keyPressEvent(event);
}

void TButton::keyReleaseEvent(QKeyEvent* event)
{
    repeat_.released(*event);
    QPushButton::keyReleaseEvent(event);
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
