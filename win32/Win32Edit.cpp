/*
 * Wraps a Windows EDIT control as a single-line text box. The form reads and writes its text
 * through Text and SetText, and the parent window passes the control's WM_COMMAND notifications to
 * command and its colour requests to colours. OnChange runs once per change: from the EN_CHANGE
 * notification when the user types, and directly from SetText when the program writes.
 */
#include "win32/Win32Edit.h"

#include "win32/ErrorBox.h"
#include "win32/Utf16.h"
#include "win32/WindowText.h"

Win32Edit::Win32Edit(HWND parent, const ControlLayout& layout)
    : edit_(CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", toUtf16(layout.text).c_str(),
                            WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 0, 0, parent, nullptr,
                            GetModuleHandleW(nullptr), nullptr)),
      colour_(textColourOf(layout.colour))
{
    // No length limit: the conversion of the text decides what it means.
    SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
}

std::string Win32Edit::Text() const
{
    return windowText(edit_);
}

void Win32Edit::SetText(const std::string& text)
{
    if (text == Text())
        return;
    // Set while the text is written, so command ignores the EN_CHANGE this raises; OnChange then
    // runs once, below.
    writing_ = true;
    setWindowText(edit_, text);
    writing_ = false;
    // Called here, not from the notification, so that its error comes out of the write.
    if (OnChange)
        OnChange();
}

void Win32Edit::SetReadOnly(bool readOnly)
{
    SendMessageW(edit_, EM_SETREADONLY, readOnly, 0);
}

void Win32Edit::place(const RECT& at, int, HFONT font)
{
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    MoveWindow(edit_, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
}

bool Win32Edit::command(HWND from, WORD code)
{
    if (from != edit_)
        return false;
    if (code == EN_CHANGE && !writing_ && OnChange)
        runHandler(OnChange);
    return true;
}

HBRUSH Win32Edit::colours(HWND window, HDC dc)
{
    if (window != edit_)
        return nullptr;
    return editFieldColours(dc, colour_);
}
