#pragma once
// A push button that keeps the window's keyboard rules: Enter and Space press it, the arrow
// keys move the focus along the tab order, a letter typed on it presses the button whose
// mnemonic it is, and every other key goes to its key-down handler first. The keypad's digit
// keys are digits also with NumLock off, when they arrive as arrows, Home, Page Up and so on:
// they go to the key-down handler, if any, and otherwise do nothing, as with NumLock on; they
// never move the focus.
#include <cstdint>
#include <functional>

#include <QPushButton>

class KeyRepeat;

class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(const QString& caption, QWidget* parent);

    // Run on a click (mouse, Space, Enter, mnemonic). Bound after the layout is built.
    std::function<void()> OnClick;
    // Run on a key pressed on the button, except Tab, the arrow keys and Enter, which the
    // window takes for itself.
    std::function<void(std::uint16_t key, bool autoRepeat)> OnKeyDown;

    // Where the key-down handler learns whether a key is held (none: Qt's repeat flag).
    void setKeyRepeat(const KeyRepeat* repeat) { repeat_ = repeat; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    const KeyRepeat* repeat_ = nullptr;
};
