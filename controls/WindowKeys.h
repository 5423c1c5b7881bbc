#pragma once
// Keys with Alt, which the window answers by its keyboard rules whatever control has the
// focus and whether or not a window manager runs:
//  - Alt + a mnemonic letter presses that button also where Qt's shortcuts do not fire. Qt
//    takes a mnemonic only while it counts the window as active; on an X server without a
//    window manager the window stops being active when another window has had the keyboard,
//    yet it goes on receiving the keys once the pointer is back over it.
//  - Alt+F4 closes the window (a window manager takes the key before us where it has it).
// A key reaching the window while it is not active also makes it active again, so that Qt's
// own handling of the next keys is back to normal.
#include <QObject>

class ControlKeys;
class QWidget;

class WindowKeys : public QObject {
    Q_OBJECT

public:
    WindowKeys(QWidget* window, ControlKeys& keys);
    ~WindowKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    ControlKeys& keys_;
};
