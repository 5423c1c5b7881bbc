/*
 * Draws a one-line caption straight onto its parent window's device context, with no window of its
 * own, and attaches a tooltip to the caption's rectangle there. The parent calls paint, which
 * fixes the caption's width from the first text drawn and tracks the dpi. SetCaption and paint
 * both refresh the tooltip's text and rectangle through updateToolTip.
 */
#include "win32/Win32Label.h"

#include <algorithm>

#include <commctrl.h>

#include "win32/Utf16.h"

Win32Label::Win32Label(HWND window, const ControlLayout& layout)
    : window_(window), layout_(&layout), text_(toUtf16(layout.text))
{
}

RECT Win32Label::placeAt(int dpi) const
{
    // Before the first paint width_ is 0, so the layout's width is used; after it, the wider of
    // the two.
    const int width = std::max(width_, layout_->width);
    return {scaled(layout_->left, dpi), scaled(layout_->top, dpi), scaled(layout_->left + width, dpi),
            scaled(layout_->top + layout_->height, dpi)};
}

void Win32Label::SetCaption(const std::string& text, const std::string& toolTip)
{
    text_ = toUtf16(text);
    toolTipText_ = toUtf16(toolTip);
    const RECT at = placeAt(dpi_);
    InvalidateRect(window_, &at, TRUE);
    updateToolTip();
}

void Win32Label::updateToolTip()
{
    if (toolTip_ == nullptr) {
        // No tooltip window exists until some caption has tooltip text; once it does, an empty
        // text only deactivates it.
        if (toolTipText_.empty())
            return;
        toolTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   0, 0, 0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(toolTip_, TTM_SETMAXTIPWIDTH, 0, 800);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // TTF_SUBCLASS lets the tooltip watch the parent's mouse messages itself, so the rectangle
        // alone decides where it shows.
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.rect = placeAt(dpi_);
        tool.lpszText = toolTipText_.data();
        SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.rect = placeAt(dpi_);
    tool.lpszText = toolTipText_.data();
    SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(toolTip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(toolTip_, TTM_ACTIVATE, !toolTipText_.empty(), 0);
}

void Win32Label::paint(HDC dc, int dpi, HFONT font)
{
    const HGDIOBJ old = SelectObject(dc, font);
    if (width_ == 0) {
        // As wide as the first text, where the place given is narrower.
        SIZE size{};
        GetTextExtentPoint32W(dc, text_.c_str(), static_cast<int>(text_.size()), &size);
        // Stored in 96-dpi units: 150 pixels at 144 dpi gives 101.
        width_ = MulDiv(size.cx, 96, dpi) + 1;
    }
    if (dpi != dpi_) {
        dpi_ = dpi;
        updateToolTip();
    }
    RECT at = placeAt(dpi);
    SetTextColor(dc, textColourOf(layout_->colour));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &at, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, old);
}
