#pragma once
// While a dialog or a menu's step runs, the keyboard goes elsewhere; afterwards it must be
// back where it was (mid-series, the response button, so that the keypad goes on answering).
// A window manager gives the window back its activation, but Qt may leave the focus on
// another control, and on an X server without a manager the keyboard would stay with no
// window at all. Remembers the focused control when made and puts the keyboard back there
// when it goes.
#include <QPointer>
#include <QWidget>

class FocusComesBack {
public:
    FocusComesBack();
    ~FocusComesBack();
    FocusComesBack(const FocusComesBack&) = delete;
    FocusComesBack& operator=(const FocusComesBack&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};
