#pragma once
// While a modal box is open, the keyboard belongs to it, also on an X server without a window
// manager. There any window may be given the keyboard focus, one that the box blocks among
// them: another program takes the keyboard and gives it back to our main window, or its
// window closes and the keys go to the window under the pointer. Qt lets no key into a
// blocked window, so Enter, Esc and every other key would be lost until the box is clicked.
// Whenever one of our blocked windows gets the keyboard, it is passed on to the box, which
// is raised too.
//
// Qt itself passes the focus on where a blocked window gets it, but asks the server with the
// time of the last event it received; the server ignores a request older than the last
// change of focus, which the other program made later.
#include <QAbstractNativeEventFilter>

class QWidget;

class KeyboardToModalBox : public QAbstractNativeEventFilter {
public:
    // Follows the focus from now until destroyed (on X11; elsewhere it does nothing).
    explicit KeyboardToModalBox(QWidget* box);
    ~KeyboardToModalBox() override;
    KeyboardToModalBox(const KeyboardToModalBox&) = delete;
    KeyboardToModalBox& operator=(const KeyboardToModalBox&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    // One of our top-level windows, shown, other than the box, while the box is the modal
    // window on top.
    bool isBlocked(quint32 window) const;
    void giveKeyboardToBox() const;

    QWidget* box_;
    bool filtering_ = false;
};
