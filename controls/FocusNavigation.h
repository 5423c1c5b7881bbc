#pragma once
// Keyboard focus as the window handles it: its own tab order (one stop per control, a
// control with a focus proxy taking the focus there), enabling and disabling without
// passing the focus on, and the buttons' mnemonics.
#include <vector>

#include <QChar>

class QWidget;

class TabOrder {
public:
    void setStops(std::vector<QWidget*> stops) { stops_ = std::move(stops); }
    const std::vector<QWidget*>& stops() const { return stops_; }

    // The stop that holds this focus widget (the stop itself or a child of it), or -1.
    int indexOf(const QWidget* focus) const;

    // Moves the focus from the given widget to the next (or previous) stop that is enabled
    // and visible, wrapping around at the ends. From a widget outside the order (the window
    // itself) it goes to the first (or last) such stop. False when there is none.
    bool move(const QWidget* from, bool forward) const;

private:
    bool canTakeFocus(const QWidget* stop) const;
    std::vector<QWidget*> stops_;
};

// Enables or disables a control. A control losing its enabled state while it, or a child of
// it, has the focus hands the focus to its window, not to the next control.
void setControlEnabled(QWidget* control, bool enabled);

// The mnemonic character of a caption ("閉じる(&C)" gives 'C'), or a null character.
QChar mnemonicOf(const QString& caption);

// Clicks the enabled, visible button of the window whose mnemonic is ch (ignoring case).
// True when there was one.
bool pressMnemonic(QWidget* window, QChar ch);
