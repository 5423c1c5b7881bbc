#pragma once
// The group of figure kinds: a group box with one radio item per kind, in one column. One
// tab stop, on the selected item; the arrow keys select the previous or next item, wrapping.
// Selecting another item runs OnClick; clicking the selected one runs nothing.
#include <functional>
#include <vector>

#include "form/Controls.h"
#include "win32/PlacedControl.h"

class Win32RadioGroup : public RadioGroupControl, public PlacedControl {
public:
    Win32RadioGroup(HWND parent, const ControlLayout& layout);

    int ItemIndex() const override { return index_; }

    // An arrow key on an item: the previous or next item gets the focus and is selected.
    void step(bool forward);

    void place(const RECT& at, int dpi, HFONT font) override;
    HWND focusWindow() const override { return items_[static_cast<std::size_t>(index_)]; }
    std::vector<HWND> windows() const override;
    bool owns(HWND window) const override;
    bool command(HWND from, WORD code) override;
    HBRUSH colours(HWND window, HDC dc) override;

    std::function<void()> OnClick;

private:
    static LRESULT CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
    void select(int index);

    HWND box_;
    std::vector<HWND> items_;
    int index_ = 0;
};
