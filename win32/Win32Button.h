#pragma once
// A push button (also the close button): a Windows BUTTON control. Its click comes from the
// mouse as a notification, and from Enter and Space through the window's key handling, which
// its own window procedure also hands the keys that another message loop delivers.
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
    // A key pressed on the button that reached its window procedure (a dialog's or a box's
    // message loop delivered it): true when the window's keyboard rules took it.
    std::function<bool(WPARAM key, LPARAM flags)> OnKeyDown;

private:
    static LRESULT CALLBACK procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR self);
    void makeGlyph(int dpi);

    HWND parent_;
    HWND button_;
    bool closeGlyph_;
    HBITMAP glyph_ = nullptr;
    COLORREF colour_;
    char mnemonic_;
};
