/*
 * Wraps one standard push button made as a child of the given parent from a layout's text, kind,
 * colour and enabled state, subclassed so its key presses are offered to OnKeyDown first.
 * command() and colours() each answer only for this button's own window, returning false or
 * nullptr for any other, so a caller can offer a message to several buttons in turn. place() sets
 * font and bounds, and for a close-kind button first redraws the cross bitmap at the given dpi.
 * Clicks reach OnClick only through press(), which ignores a disabled button or an empty handler.
 */
#include "win32/Win32Button.h"

#include <algorithm>

#include <commctrl.h>

#include "form/FocusOrder.h"
#include "win32/ErrorBox.h"
#include "win32/Utf16.h"

Win32Button::Win32Button(HWND parent, const ControlLayout& layout)
    : parent_(parent),
      button_(CreateWindowExW(0, L"BUTTON", toUtf16(layout.text).c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0,
                              0, 0, 0, parent, nullptr, GetModuleHandleW(nullptr), nullptr)),
      closeGlyph_(layout.kind == ControlKind::CloseButton), colour_(textColourOf(layout.colour)),
      mnemonic_(mnemonicOf(layout.text))
{
    EnableWindow(button_, layout.enabled);
    SetWindowSubclass(button_, &Win32Button::procedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK Win32Button::procedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self)
{
    auto* owner = reinterpret_cast<Win32Button*>(self);
    // A key the handler reports as taken is swallowed here; otherwise, or with no handler set, the
    // button's usual key handling runs.
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && owner->OnKeyDown) {
        bool taken = false;
        runHandler([&] { taken = owner->OnKeyDown(wParam, lParam); });
        if (taken)
            return 0;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

Win32Button::~Win32Button()
{
    // Removed first, so no later message to the button reaches procedure with a pointer to this
    // destroyed object.
    RemoveWindowSubclass(button_, &Win32Button::procedure, 0);
    if (glyph_ != nullptr)
        DeleteObject(glyph_);
}

// The close button's cross beside its caption: two dark red strokes, 16 pixels at 96 dpi.
void Win32Button::makeGlyph(int dpi)
{
    const int size = scaled(16, dpi);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP glyph = CreateCompatibleBitmap(screen, size, size);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ oldBitmap = SelectObject(dc, glyph);
    // At 96 dpi: a 16-pixel square, a pen 2 wide (16 / 8), strokes from (3,3) to (13,13) and from
    // (13,3) to (3,13), inset 16 / 5 = 3.
    const RECT all{0, 0, size, size};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    const LOGBRUSH ink{BS_SOLID, RGB(0x80, 0x00, 0x00), 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND, std::max(1, size / 8), &ink, 0, nullptr);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const int inset = size / 5;
    MoveToEx(dc, inset, inset, nullptr);
    LineTo(dc, size - inset, size - inset);
    MoveToEx(dc, size - inset, inset, nullptr);
    LineTo(dc, inset, size - inset);
    SelectObject(dc, oldPen);
    // The bitmap is deselected before the button is given it, so the memory DC no longer holds it
    // when the DC is deleted.
    SelectObject(dc, oldBitmap);
    DeleteObject(pen);
    DeleteDC(dc);
    SendMessageW(button_, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(glyph));
    // The previous glyph is deleted only once the button shows the new one.
    if (glyph_ != nullptr)
        DeleteObject(glyph_);
    glyph_ = glyph;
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

void Win32Button::place(const RECT& at, int dpi, HFONT font)
{
    if (closeGlyph_)
        makeGlyph(dpi);
    SendMessageW(button_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    MoveWindow(button_, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
}

bool Win32Button::command(HWND from, WORD code)
{
    if (from != button_)
        return false;
    if (code == BN_CLICKED)
        press();
    // True for every notification from this button, though only BN_CLICKED presses it.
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
