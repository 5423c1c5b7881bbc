#include "win32/Win32SpinEdit.h"

#include <commctrl.h>

#include "stimulus/SpinEditValue.h"
#include "win32/ErrorBox.h"
#include "win32/Utf16.h"
#include "win32/WindowText.h"

namespace {

constexpr int ButtonWidth = 15;

// Value ± 1 wraps around at the ends of the 32-bit range, like the integer arithmetic.
std::int32_t wrappingAdd(std::int32_t value, int delta)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
}

} // namespace

Win32SpinEdit::Win32SpinEdit(HWND parent, const ControlLayout& layout)
    : colour_(textColourOf(layout.colour))
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", toUtf16(layout.text).c_str(),
                            WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
    SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
    // Without a buddy and without limits of its own: each press only says up or down.
    buttons_ = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr, instance,
                               nullptr);
    SendMessageW(buttons_, UDM_SETRANGE32, 0, 2);
    SendMessageW(buttons_, UDM_SETPOS32, 0, 1);
}

std::string Win32SpinEdit::Text() const
{
    return windowText(edit_);
}

void Win32SpinEdit::SetValue(std::int32_t value)
{
    const std::string text = spinEditText(value);
    if (text == Text())
        return;
    writing_ = true;
    setWindowText(edit_, text);
    writing_ = false;
    // Called here, not from the notification, so that its error ends the write and the
    // action that made it.
    if (OnChange)
        OnChange();
}

void Win32SpinEdit::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    SendMessageW(edit_, EM_SETREADONLY, readOnly, 0);
    EnableWindow(buttons_, !readOnly);
}

void Win32SpinEdit::step(int delta)
{
    if (readOnly_)
        return;
    runHandler([&] { SetValue(wrappingAdd(spinEditValue(Text()), delta)); });
}

bool Win32SpinEdit::takesCharacter(wchar_t c)
{
    if (c == L'\r' || c == L'\n')
        return false;
    if (c < 0x20 || c == 0x7F)
        return true;
    if ((c >= L'0' && c <= L'9') || c == L'+' || c == L'-')
        return true;
    // The decimal separator of the user's locale.
    wchar_t separator[8] = {};
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    return separator[0] == c && separator[1] == L'\0';
}

void Win32SpinEdit::place(const RECT& at, int dpi, HFONT font)
{
    const int buttonWidth = scaled(ButtonWidth, dpi);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Narrow margins: the large font's three digits fit beside the buttons.
    SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
    MoveWindow(edit_, at.left, at.top, at.right - at.left - buttonWidth, at.bottom - at.top, TRUE);
    MoveWindow(buttons_, at.right - buttonWidth, at.top, buttonWidth, at.bottom - at.top, TRUE);
}

bool Win32SpinEdit::command(HWND from, WORD code)
{
    if (from != edit_)
        return false;
    if (code == EN_CHANGE && !writing_ && OnChange)
        runHandler(OnChange);
    return true;
}

bool Win32SpinEdit::notify(const NMHDR& header, LRESULT& result)
{
    if (header.hwndFrom != buttons_)
        return false;
    if (header.code == UDN_DELTAPOS) {
        const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
        // Clicking a button puts the focus into the box, then steps.
        SetFocus(edit_);
        step(change.iDelta > 0 ? +1 : -1);
        result = 1; // the buttons keep their own position
    }
    return true;
}

HBRUSH Win32SpinEdit::colours(HWND window, HDC dc)
{
    if (window != edit_)
        return nullptr;
    return editFieldColours(dc, colour_);
}
