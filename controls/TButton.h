#pragma once
// A push button: a click runs its handler at once, also from a mnemonic. Its keys are the
// window's keyboard rules' (controls/ControlKeys.h), which hand the response button's answers
// to its key-down handler.
#include <cstdint>
#include <functional>

#include <QPushButton>

class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(const QString& caption, QWidget* parent);

    // Run on a click (mouse, Space, Enter, mnemonic). Bound after the layout is built.
    std::function<void()> OnClick;
    // Run on an answer given on the button: the key (VK_NUMPAD8 or VK_NUMPAD2), and whether
    // it is an auto-repeat of a key held down.
    std::function<void(std::uint16_t key, bool autoRepeat)> OnKeyDown;

protected:
    bool event(QEvent* event) override;
};
