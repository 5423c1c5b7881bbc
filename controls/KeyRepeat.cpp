#include "controls/KeyRepeat.h"

#include <cstdlib>

#include <QGuiApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>
// The C header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace {

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Sets or clears the per-client flag; true when the server reports it set afterwards.
bool setDetectableAutoRepeat(xcb_connection_t* connection, bool on)
{
    // Qt has already taken the XKB extension into use on this connection.
    const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const auto cookie =
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, on ? flag : 0, 0, 0, 0);
    xcb_xkb_per_client_flags_reply_t* reply = xcb_xkb_per_client_flags_reply(connection, cookie, nullptr);
    const bool set = reply && (reply->value & flag);
    std::free(reply);
    return set;
}

} // namespace

KeyRepeat::KeyRepeat()
{
    if (xcb_connection_t* connection = x11Connection())
        detectable_ = setDetectableAutoRepeat(connection, true);
    // Without the server's promise a held key still comes as release-press pairs, which no
    // order of events tells from quick presses: then Qt's flag is all there is.
    if (detectable_ && qGuiApp) {
        qGuiApp->installNativeEventFilter(this);
        filtering_ = true;
    }
}

KeyRepeat::~KeyRepeat()
{
    if (filtering_ && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
    if (detectable_)
        if (xcb_connection_t* connection = x11Connection())
            setDetectableAutoRepeat(connection, false);
}

bool KeyRepeat::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
    case XCB_KEY_PRESS: {
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        pressed(key->detail, key->time);
        break;
    }
    case XCB_KEY_RELEASE:
        released(static_cast<const xcb_key_release_event_t*>(message)->detail);
        break;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
        down_.reset();
        break;
    default:
        break;
    }
    return false; // Qt goes on handling every event as usual
}

void KeyRepeat::pressed(std::uint8_t keycode, std::uint32_t time)
{
    recent_[next_] = Press{keycode, time, down_.test(keycode)};
    next_ = (next_ + 1) % recent_.size();
    down_.set(keycode);
}

void KeyRepeat::released(std::uint8_t keycode)
{
    down_.reset(keycode);
}

bool KeyRepeat::isRepeat(const QKeyEvent& event) const
{
    const quint32 keycode = event.nativeScanCode();
    if (keycode != 0 && keycode < 256) {
        // The newest press of that key at that moment. Two presses of one key in the same
        // millisecond are either both new (pressed, released, pressed) or both repeats.
        for (std::size_t age = 1; age <= recent_.size(); ++age) {
            const Press& press = recent_[(next_ + recent_.size() - age) % recent_.size()];
            if (press.keycode == keycode && press.time == static_cast<std::uint32_t>(event.timestamp()))
                return press.repeat;
        }
    }
    return event.isAutoRepeat();
}
