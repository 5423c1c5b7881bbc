#pragma once
// A push button (also the close button): a Windows BUTTON control. Its click comes from the
// mouse as a notification, and from Enter and Space through the window's key handling.
#include <functional>

#include "form/Controls.h"
#include "win32/PlacedControl.h"

class Win32Button : public ButtonControl, public PlacedControl {
public:
    Win32Button(HWND parent, const ControlLayout& layout);
    ~Win32Button() override;

    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    void SetFocus() override;

    // Runs OnClick when the button is enabled.
    void press();
    char mnemonic() const { return mnemonic_; }

    void place(const RECT& at, int dpi, HFONT font) override;
    HWND focusWindow() const override { return button_; }
    std::vector<HWND> windows() const override { return {button_}; }
    bool command(HWND from, WORD code) override;
    HBRUSH colours(HWND window, HDC dc) override;

    std::function<void()> OnClick;

private:
    void makeGlyph(int dpi);

    HWND parent_;
    HWND button_;
    bool closeGlyph_;
    HBITMAP glyph_ = nullptr;
    COLORREF colour_;
    char mnemonic_;
};
