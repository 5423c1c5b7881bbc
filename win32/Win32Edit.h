#pragma once
// A single-line text box: a Windows EDIT control.
#include <functional>

#include "form/Controls.h"
#include "win32/PlacedControl.h"

class Win32Edit : public EditControl, public PlacedControl {
public:
    Win32Edit(HWND parent, const ControlLayout& layout);

    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SetReadOnly(bool readOnly) override;

    void place(const RECT& at, int dpi, HFONT font) override;
    HWND focusWindow() const override { return edit_; }
    std::vector<HWND> windows() const override { return {edit_}; }
    bool command(HWND from, WORD code) override;
    HBRUSH colours(HWND window, HDC dc) override;

    // Runs on every change of the text, by the user or by SetText.
    std::function<void()> OnChange;

private:
    HWND edit_;
    COLORREF colour_;
    bool writing_ = false;
};
