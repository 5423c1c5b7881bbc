#include "controls/KeyboardToModalBox.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <cstdint>

#include <xcb/xcb.h>

namespace {

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The "focus" bit of an enter event: the window entered is the focus window or lies inside
// it, so that the keys now go to it (the focus on the root window, keys to the pointer's window).
constexpr std::uint8_t EnterNotifyFocus = 0x01;

} // namespace

KeyboardToModalBox::KeyboardToModalBox(QWidget* box) : box_(box)
{
    if (x11Connection()) {
        qGuiApp->installNativeEventFilter(this);
        filtering_ = true;
    }
}

KeyboardToModalBox::~KeyboardToModalBox()
{
    if (filtering_ && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

bool KeyboardToModalBox::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
    case XCB_FOCUS_IN: {
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        // The window itself has the focus (or the keys come to it through the pointer); not a
        // window inside it, and not for a grab, after which the focus goes back where it was.
        const bool toWindow = focus->detail != XCB_NOTIFY_DETAIL_VIRTUAL &&
                              focus->detail != XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL;
        if (toWindow && focus->mode != XCB_NOTIFY_MODE_GRAB && isBlocked(focus->event))
            giveKeyboardToBox();
        break;
    }
    case XCB_ENTER_NOTIFY: {
        const auto* enter = static_cast<const xcb_enter_notify_event_t*>(message);
        if (enter->mode == XCB_NOTIFY_MODE_NORMAL && (enter->same_screen_focus & EnterNotifyFocus) &&
            isBlocked(enter->event))
            giveKeyboardToBox();
        break;
    }
    default:
        break;
    }
    return false; // Qt goes on handling every event as usual
}

bool KeyboardToModalBox::isBlocked(quint32 window) const
{
    if (QApplication::activeModalWidget() != box_ || !box_->isVisible())
        return false;
    const QWindow* boxWindow = box_->windowHandle();
    const auto windows = QGuiApplication::topLevelWindows();
    for (const QWindow* top : windows)
        if (top != boxWindow && top->handle() && top->winId() == window)
            return top->isVisible();
    return false;
}

void KeyboardToModalBox::giveKeyboardToBox() const
{
    xcb_connection_t* connection = x11Connection();
    if (!connection)
        return;
    box_->raise();
    // The current time: no older request stands in the way.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(box_->winId()),
                        XCB_CURRENT_TIME);
    xcb_flush(connection);
}
