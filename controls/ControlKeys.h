#pragma once
// The window's keyboard rules (form/KeyboardRules.h) on Qt: a key pressed on a watched control
// is mapped to a key stroke, the window's behaviour decides, and what it decides is carried
// out here: an answer to the response button's key-down handler, a move along the tab order,
// a button's click, a mnemonic, the window's closing. Keys the rules leave to the control
// (typing, the boxes' and the figure kinds' own keys) go on to it.
#include <functional>
#include <map>

#include <QObject>

#include "form/KeyboardRules.h"

class KeyRepeat;
class QKeyEvent;
class QWidget;
class TabOrder;

class ControlKeys : public QObject {
    Q_OBJECT

public:
    using Decide = std::function<KeyDecision(FocusedControl, const KeyStroke&)>;

    // `repeat` tells held keys from new presses (none: Qt's repeat flag).
    ControlKeys(QWidget* window, const TabOrder& tabOrder, Decide decide, const KeyRepeat* repeat);

    // Keys pressed on the widget go by the rules for a control of this kind. Only widgets
    // that take the focus themselves: a key a child leaves goes on to its parent.
    void watch(QWidget* widget, FocusedControl kind);

    // A key pressed on the target: true when the rules took it.
    bool handle(QWidget* target, FocusedControl kind, QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    const TabOrder& tabOrder_;
    Decide decide_;
    const KeyRepeat* repeat_;
    std::map<const QObject*, FocusedControl> kinds_;
};
