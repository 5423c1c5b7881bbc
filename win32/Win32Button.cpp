#include "win32/Win32Button.h"

#include "form/FocusOrder.h"
#include "win32/ErrorBox.h"
#include "win32/Utf16.h"

Win32Button::Win32Button(HWND parent, const ControlLayout& layout)
    : parent_(parent),
      button_(CreateWindowExW(0, L"BUTTON", toUtf16(layout.text).c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0,
                              0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr)),
      colour_(textColourOf(layout.colour)), mnemonic_(mnemonicOf(layout.text))
{
    EnableWindow(button_, layout.enabled);
}

bool Win32Button::Enabled() const
{
    return IsWindowEnabled(button_);
}

void Win32Button::SetEnabled(bool enabled)
{
    const bool hadFocus = GetFocus() == button_;
    EnableWindow(button_, enabled);
    // The focus stays on the window itself, not on the next control.
    if (!enabled && hadFocus)
        ::SetFocus(parent_);
}

void Win32Button::SetFocus()
{
    if (Enabled())
        ::SetFocus(button_);
}

void Win32Button::press()
{
    if (Enabled() && OnClick)
        runHandler(OnClick);
}

void Win32Button::place(const RECT& at, int, HFONT font)
{
    SendMessageW(button_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    MoveWindow(button_, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
}

bool Win32Button::command(HWND from, WORD code)
{
    if (from != button_)
        return false;
    if (code == BN_CLICKED)
        press();
    return true;
}

HBRUSH Win32Button::colours(HWND window, HDC dc)
{
    if (window != button_)
        return nullptr;
    SetTextColor(dc, colour_);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}
