#pragma once
// A control of the Windows window as the window itself handles it: placed from the layout
// table at the window's dpi, given its font, told the notifications its windows send to the
// main window, and asked where the keyboard focus goes when it is a tab stop.
#include <vector>

#include <windows.h>

#include "form/Form1Layout.h"

// Pixels at 96 dpi to pixels at the window's dpi.
inline int scaled(int pixels, int dpi)
{
    return MulDiv(pixels, dpi, 96);
}

inline RECT scaledRect(const ControlLayout& layout, int dpi)
{
    return {scaled(layout.left, dpi), scaled(layout.top, dpi), scaled(layout.left + layout.width, dpi),
            scaled(layout.top + layout.height, dpi)};
}

// The colour of a control's text as Windows takes it.
inline COLORREF textColourOf(TextColour colour)
{
    const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
    const Rgb rgb = rgbOf(colour, {GetRValue(windowText), GetGValue(windowText), GetBValue(windowText)});
    return RGB(rgb.r, rgb.g, rgb.b);
}

// Registers a window class of our own (once per name), with the arrow cursor: for child
// controls that paint and handle their messages themselves, or for a top-level window with
// the program's icon on the dialog colour.
inline void registerWindowClass(const wchar_t* name, bool topLevel = false)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &windowClass))
        return;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    if (topLevel) {
        windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    }
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

// The colours of an edit field's text: its own colour on the window colour.
inline HBRUSH editFieldColours(HDC dc, COLORREF text)
{
    SetTextColor(dc, text);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

class PlacedControl {
public:
    virtual ~PlacedControl() = default;

    virtual void place(const RECT& at, int dpi, HFONT font) = 0;
    // The window that takes the keyboard focus when the tab order comes to this control.
    virtual HWND focusWindow() const = 0;
    // The control's windows, the lowest first.
    virtual std::vector<HWND> windows() const = 0;
    // Whether the given window, having the focus, belongs to this control.
    virtual bool owns(HWND window) const { return window == focusWindow(); }
    // A WM_COMMAND notification from one of the control's windows; false when it is not one.
    virtual bool command(HWND, WORD) { return false; }
    // A WM_NOTIFY from one of its windows; false when it is not one.
    virtual bool notify(const NMHDR&, LRESULT&) { return false; }
    // WM_CTLCOLOR… for one of its windows: the brush, or nullptr when it is not one.
    virtual HBRUSH colours(HWND, HDC) { return nullptr; }
};
