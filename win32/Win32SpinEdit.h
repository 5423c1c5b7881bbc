#pragma once
// An integer spin box without limits: an EDIT with small up and down buttons beside it.
// Typing takes digits, "+", "-", the locale's decimal separator and control characters other
// than Enter; the up and down keys and buttons
// write the value ± 1; every change of the text runs OnChange. Read-only: the box takes no
// typing and the keys and buttons (disabled) step nothing; SetValue still writes.
#include <functional>

#include "form/Controls.h"
#include "win32/PlacedControl.h"

class Win32SpinEdit : public SpinEditControl, public PlacedControl {
public:
    Win32SpinEdit(HWND parent, const ControlLayout& layout);

    std::string Text() const override;
    void SetValue(std::int32_t value) override;
    void SetReadOnly(bool readOnly) override;

    // An up or down key or button: the value ± 1, its error shown.
    void step(int delta);
    // Whether a character typed into the box is taken.
    static bool takesCharacter(wchar_t c);

    void place(const RECT& at, int dpi, HFONT font) override;
    HWND focusWindow() const override { return edit_; }
    std::vector<HWND> windows() const override { return {edit_, buttons_}; }
    bool command(HWND from, WORD code) override;
    bool notify(const NMHDR& header, LRESULT& result) override;
    HBRUSH colours(HWND window, HDC dc) override;

    std::function<void()> OnChange;

private:
    HWND edit_;
    HWND buttons_;
    COLORREF colour_;
    bool writing_ = false;
    bool readOnly_ = false;
};
