#include "controls/TButton.h"

#include <QEvent>

#include "controls/ErrorBox.h"

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick)
            runHandler(OnClick);
    });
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
