#include "controls/WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "controls/ControlKeys.h"

WindowKeys::WindowKeys(QWidget* window, ControlKeys& keys) : QObject(window), window_(window), keys_(keys)
{
    // Watched at the application: a key reaches the window's platform window before it goes
    // to the focused control, and after Qt has tried its shortcuts.
    qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys()
{
    qApp->removeEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || watched != window_->windowHandle())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    QWindow* platformWindow = window_->windowHandle();
    if (!platformWindow->isActive())
        platformWindow->requestActivate();

    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::AltModifier)
        return false;
    // Alt + letter: the letter as the key is marked, whatever text Alt makes it type.
    return keys_.handle(window_, FocusedControl::Window, *static_cast<QKeyEvent*>(event));
}
