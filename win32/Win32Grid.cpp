/*
 * Draws a fixed-size table of text cells in its own window and edits one cell at a time by laying
 * a temporary EDIT control over it. The window procedure hands each message to handle. It paints,
 * moves the current cell on clicks and arrow keys, and starts editing on a double-click, Enter, F2
 * or a typed character. beginEdit creates the editor and subclasses it with editorProcedure;
 * endEdit destroys it and, when kept, stores its text. Setting cells, placing the grid or locking
 * the edited row first ends an open edit, keeping its text.
 */
#include "win32/Win32Grid.h"

#include <algorithm>
#include <cstring>

#include <windowsx.h>

#include "runtime/Exceptions.h"
#include "series/GridText.h"
#include "win32/ErrorBox.h"
#include "win32/OwnerProcedure.h"
#include "win32/Utf16.h"
#include "win32/WindowText.h"

namespace {

constexpr const wchar_t* ClassName = L"MullerLyerGrid";
constexpr int LineWidth = 1;
constexpr int TextMargin = 2;
constexpr UINT CopyCommand = 1;

} // namespace

Win32Grid::Win32Grid(HWND parent)
    : cells_(static_cast<std::size_t>(ResultGrid.columns * ResultGrid.rows)),
      readOnlyRows_(static_cast<std::size_t>(ResultGrid.rows), false)
{
    registerWindowClass(ClassName);
    window_ = CreateWindowExW(WS_EX_CLIENTEDGE, ClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Grid::procedure));
}

// Cells are stored row after row: with 12 columns, column 3 of row 1 is element 15. at throws on
// an index past the end.
std::string& Win32Grid::cell(int column, int row)
{
    return cells_.at(static_cast<std::size_t>(row * ResultGrid.columns + column));
}

std::string Win32Grid::Cells(int column, int row) const
{
    return cells_.at(static_cast<std::size_t>(row * ResultGrid.columns + column));
}

void Win32Grid::SetCells(int column, int row, const std::string& text)
{
    // An open edit is closed first, so its later end cannot overwrite the text set here; when it
    // is the same cell, the new text wins.
    endEdit(true);
    cell(column, row) = text;
    const RECT at = cellRect(column, row);
    InvalidateRect(window_, &at, FALSE);
}

void Win32Grid::SetRowReadOnly(int row, bool readOnly)
{
    // Only an edit on the row being locked is ended, keeping what was typed; beginEdit refuses
    // later edits on that row.
    if (readOnly && row == row_)
        endEdit(true);
    readOnlyRows_.at(static_cast<std::size_t>(row)) = readOnly;
}

void Win32Grid::copyToClipboard() const
{
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < ResultGrid.rows; ++row) {
        rows.emplace_back();
        for (int column = 0; column < ResultGrid.columns; ++column)
            rows.back().push_back(Cells(column, row));
    }
    const std::wstring text = toUtf16(tabSeparatedText(rows));
    // Another program (a clipboard manager, a remote desktop) may hold the clipboard for a
    // moment; one that keeps it is said, not passed over in silence.
    bool opened = false;
    // Up to ten tries 20 ms apart, about 200 ms in all; the assignment in the condition stops the
    // loop at the first success.
    for (int attempt = 0; attempt < 10 && !(opened = OpenClipboard(window_)); ++attempt)
        Sleep(20);
    if (!opened)
        throw Exception(ClipboardBusyMessage);
    EmptyClipboard();
    // Room for the terminating null as well: five characters take 12 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // The clipboard takes the memory only when SetClipboardData succeeds; otherwise it is
        // freed here.
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
            GlobalFree(memory);
    }
    CloseClipboard();
}

void Win32Grid::place(const RECT& at, int dpi, HFONT font)
{
    // The editor was sized for the old cells, so it is closed before the size changes.
    endEdit(true);
    dpi_ = dpi;
    font_ = font;
    MoveWindow(window_, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
    InvalidateRect(window_, nullptr, TRUE);
}

RECT Win32Grid::cellRect(int column, int row) const
{
    // Cells sit one line width apart: with a scaled width of 40, column 2 spans 82 to 122, and its
    // line is pixel 122.
    const int width = scaled(ResultGrid.columnWidth, dpi_);
    const int height = scaled(ResultGrid.rowHeight, dpi_);
    const int left = column * (width + LineWidth);
    const int top = row * (height + LineWidth);
    return {left, top, left + width, top + height};
}

void Win32Grid::paint()
{
    PAINTSTRUCT paintStruct;
    HDC dc = BeginPaint(window_, &paintStruct);
    RECT client;
    GetClientRect(window_, &client);
    // The whole client area is filled first, since WM_ERASEBKGND erases nothing; space beyond the
    // last cells keeps this colour.
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    const HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    const bool focused = GetFocus() == window_;
    for (int row = 0; row < ResultGrid.rows; ++row) {
        for (int column = 0; column < ResultGrid.columns; ++column) {
            const RECT at = cellRect(column, row);
            // The lines right and below the cell.
            const RECT right{at.right, at.top, at.right + LineWidth, at.bottom + LineWidth};
            const RECT below{at.left, at.bottom, at.right, at.bottom + LineWidth};
            const HBRUSH line = GetSysColorBrush(COLOR_BTNFACE);
            FillRect(dc, &right, line);
            FillRect(dc, &below, line);
            const bool fixed = column < ResultGrid.fixedColumns;
            const bool current = column == column_ && row == row_;
            int background = fixed ? COLOR_BTNFACE : COLOR_WINDOW;
            if (current)
                background = COLOR_HIGHLIGHT; // the current cell shows also without the focus
            FillRect(dc, &at, GetSysColorBrush(background));
            SetTextColor(dc, GetSysColor(background == COLOR_HIGHLIGHT ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            RECT text = at;
            text.left += TextMargin;
            text.top += TextMargin;
            const std::wstring cellText = toUtf16(Cells(column, row));
            DrawTextW(dc, cellText.c_str(), static_cast<int>(cellText.size()), &text, DT_SINGLELINE | DT_NOPREFIX);
            // The dotted frame shows only while the grid window itself has the focus, not while
            // the cell editor has it.
            if (current && focused)
                DrawFocusRect(dc, &at);
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(window_, &paintStruct);
}

void Win32Grid::moveCurrent(int column, int row)
{
    // The current cell is kept out of the fixed columns and inside the grid, so Left on the first
    // editable column or Up on row 0 ends in the early return.
    column = std::clamp(column, ResultGrid.fixedColumns, ResultGrid.columns - 1);
    row = std::clamp(row, 0, ResultGrid.rows - 1);
    if (column == column_ && row == row_)
        return;
    // Moving on commits an open edit into the cell it belonged to, before column_ and row_ change.
    endEdit(true);
    RECT before = cellRect(column_, row_);
    InvalidateRect(window_, &before, FALSE);
    column_ = column;
    row_ = row;
    RECT after = cellRect(column_, row_);
    InvalidateRect(window_, &after, FALSE);
}

void Win32Grid::beginEdit(const std::wstring* typed)
{
    // One editor at a time, and none on a read-only row; a character typed there does nothing.
    if (editor_ != nullptr || readOnlyRows_.at(static_cast<std::size_t>(row_)))
        return;
    const RECT at = cellRect(column_, row_);
    editor_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, at.left, at.top,
                              at.right - at.left, at.bottom - at.top, window_, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    SendMessageW(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageW(editor_, EM_SETLIMITTEXT, 0, 0);
    // The editor's user data holds the grid, and its own procedure is kept for everything
    // editorProcedure passes on.
    SetWindowLongPtrW(editor_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    editorDefault_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(editor_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Grid::editorProcedure)));
    if (typed != nullptr) {
        SetWindowTextW(editor_, typed->c_str());
    } else {
        setWindowText(editor_, Cells(column_, row_));
    }
    // With no typed text, all of the cell's text is selected so typing replaces it; with a typed
    // character, the caret goes after it so typing continues.
    SendMessageW(editor_, EM_SETSEL, typed != nullptr ? typed->size() : 0, -1);
    SetFocus(editor_);
}

void Win32Grid::endEdit(bool keep)
{
    if (editor_ == nullptr)
        return;
    const HWND editor = editor_;
    editor_ = nullptr; // losing the focus below ends nothing more
    if (keep)
        cell(column_, row_) = windowText(editor);
    // Read before destruction: the focus goes back to the grid only if the editor held it.
    const bool hadFocus = GetFocus() == editor;
    DestroyWindow(editor);
    if (hadFocus)
        SetFocus(window_);
    InvalidateRect(window_, nullptr, FALSE);
}

void Win32Grid::showMenu(POINT at)
{
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, CopyCommand, L"コピー\tCtrl+C");
    // Entry i gets command CopyCommand + 1 + i whether or not it is offered, so a hidden entry
    // does not shift the others: command 3 is entry 1.
    for (std::size_t i = 0; i < menuEntries.size(); ++i) {
        const GridMenuEntry& entry = menuEntries[i];
        const UINT checked = entry.checked && entry.checked() ? MF_CHECKED : MF_UNCHECKED;
        if (!entry.offered || entry.offered())
            AppendMenuW(menu, MF_STRING | checked, CopyCommand + 1 + i, toUtf16(entry.text).c_str());
    }
    // TPM_RETURNCMD returns the chosen command instead of posting it. A dismissed menu returns 0,
    // which matches no branch below.
    const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window_,
                                       nullptr);
    DestroyMenu(menu);
    if (chosen == CopyCommand)
        copyToClipboard();
    else if (chosen > CopyCommand && chosen <= CopyCommand + menuEntries.size())
        runHandler(menuEntries[chosen - CopyCommand - 1].run);
}

LRESULT Win32Grid::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(window_, nullptr, FALSE);
        return 0;
    // Posted by editorProcedure when the editor loses the focus; if the focus has come back to the
    // editor meanwhile, the edit stays open.
    case WM_APP: // the cell editor lost the focus
        if (editor_ != nullptr && GetFocus() != editor_)
            endEdit(true);
        return 0;
    case WM_GETDLGCODE:
        // Asks dialog key handling to give arrow keys and characters to the grid instead of using
        // them to move between controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Fixed columns are never hit-tested, so a click on them or outside any cell only takes
        // the focus.
        for (int row = 0; row < ResultGrid.rows; ++row)
            for (int column = ResultGrid.fixedColumns; column < ResultGrid.columns; ++column) {
                const RECT cell = cellRect(column, row);
                if (PtInRect(&cell, at))
                    moveCurrent(column, row);
            }
        SetFocus(window_);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        beginEdit(nullptr);
        return 0;
    case WM_RBUTTONDOWN:
        return 0; // no focus, no current cell
    case WM_CONTEXTMENU: {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (at.x == -1 && at.y == -1) { // from the keyboard: at the current cell
            const RECT cell = cellRect(column_, row_);
            at = {cell.left, cell.bottom};
            ClientToScreen(window_, &at);
        }
        showMenu(at);
        return 0;
    }
    case WM_KEYDOWN:
        // Moves past an edge are clamped in moveCurrent; keys not listed fall through to
        // DefWindowProcW.
        switch (wParam) {
        case VK_LEFT: moveCurrent(column_ - 1, row_); return 0;
        case VK_RIGHT: moveCurrent(column_ + 1, row_); return 0;
        case VK_UP: moveCurrent(column_, row_ - 1); return 0;
        case VK_DOWN: moveCurrent(column_, row_ + 1); return 0;
        case VK_HOME: moveCurrent(ResultGrid.fixedColumns, row_); return 0;
        case VK_END: moveCurrent(ResultGrid.columns - 1, row_); return 0;
        case VK_F2:
        case VK_RETURN: beginEdit(nullptr); return 0;
        case 'C':
            if (GetKeyState(VK_CONTROL) < 0) {
                copyToClipboard();
                return 0;
            }
            break;
        }
        break;
    case WM_CHAR:
        // A character typed on the grid starts editing the current cell with it.
        if (wParam >= 0x20 && wParam != 0x7F) {
            const std::wstring typed(1, static_cast<wchar_t>(wParam));
            // Only this first character reaches the editor this way. Enter's carriage return,
            // Ctrl+C's control character and DEL were filtered out by the test above.
            beginEdit(&typed);
        }
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Win32Grid::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return forwardToOwner(window, message, wParam, lParam, &Win32Grid::handle);
}

LRESULT CALLBACK Win32Grid::editorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* grid = reinterpret_cast<Win32Grid*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const WNDPROC original = grid->editorDefault_;
    // Once endEdit has cleared editor_, messages to the old editor fail this test and go straight
    // to the EDIT control's own procedure.
    if (window == grid->editor_) {
        if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            // Enter keeps the typed text and Escape discards it; either way the editor is
            // destroyed and the focus returns to the grid.
            grid->endEdit(wParam == VK_RETURN);
            return 0;
        }
        if (message == WM_CHAR && (wParam == L'\r' || wParam == 0x1B))
            return 0; // no beep for the keys that ended the edit
        if (message == WM_KILLFOCUS) {
            const LRESULT result = CallWindowProcW(original, window, message, wParam, lParam);
            // Ended after the edit's own handling, and later: the focus is on its way elsewhere.
            PostMessageW(grid->window_, WM_APP, 0, 0);
            return result;
        }
    }
    return CallWindowProcW(original, window, message, wParam, lParam);
}
