#pragma once
// A label, painted on the window itself under every other control: one line in its colour
// and font, as wide as its text at first (at least its place), a later text cut to that
// width. Its tool tip shows while the mouse rests on it.
#include <string>

#include "form/Controls.h"
#include "win32/PlacedControl.h"

class Win32Label : public LabelControl {
public:
    Win32Label(HWND window, const ControlLayout& layout);

    void SetCaption(const std::string& text, const std::string& toolTip) override;

    // Paints it on the window's device context, with the font for its height.
    void paint(HDC dc, int dpi, HFONT font);
    const ControlLayout& layout() const { return *layout_; }
    // Its place in another arrangement of the window.
    void setLayout(const ControlLayout& layout) { layout_ = &layout; }

private:
    RECT placeAt(int dpi) const;
    void updateToolTip();

    HWND window_;
    const ControlLayout* layout_;
    std::wstring text_;
    std::wstring toolTipText_;
    HWND toolTip_ = nullptr;
    int width_ = 0; // at 96 dpi, set at the first paint
    int dpi_ = 96;
};
