#pragma once
// Tells a key's automatic repeats from new presses by what the X server reports.
//
// The server is asked for detectable auto-repeat on our connection: a held key then sends
// further presses with no releases between them, and one release when it is let go. The key
// events are followed here in the order the server sent them, before Qt reads them: a press
// of a key that is down (pressed and not yet released) is a repeat, a press of a key that is
// up is a new one, however close in time two presses come. Qt's own repeat flag is not used
// for these keys: it guesses from time stamps (a release followed by a press of the same key
// at the same millisecond), which takes two quick presses for one held key.
//
// A key released while another program had the keyboard leaves no release here, so the keys
// are all taken as up whenever the keyboard focus enters or leaves one of our windows.
//
// Key events that did not come from the server (synthesised ones, other platforms) keep Qt's
// repeat flag.
#include <array>
#include <bitset>
#include <cstdint>

#include <QAbstractNativeEventFilter>

class QKeyEvent;

class KeyRepeat : public QAbstractNativeEventFilter {
public:
    // On X11, asks the server for detectable auto-repeat and starts following the keys.
    KeyRepeat();
    ~KeyRepeat() override;
    KeyRepeat(const KeyRepeat&) = delete;
    KeyRepeat& operator=(const KeyRepeat&) = delete;

    bool isRepeat(const QKeyEvent& event) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void pressed(std::uint8_t keycode, std::uint32_t time);
    void released(std::uint8_t keycode);

    struct Press {
        std::uint8_t keycode = 0;
        std::uint32_t time = 0;
        bool repeat = false;
    };
    std::bitset<256> down_;
    // The last presses seen, to answer for Qt's key events, which come a little later.
    std::array<Press, 64> recent_{};
    std::size_t next_ = 0;
    bool detectable_ = false;
    bool filtering_ = false;
};
