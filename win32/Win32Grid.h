#pragma once
// The result grid: a small grid drawn here, 12 columns of 40 pixels and 2 rows of 24, 1-pixel
// lines, column 0 fixed in the button-face colour. Other cells are edited by typing (an EDIT
// over the cell), except on a row made read-only. Ctrl+C and the right-click menu's "コピー" put the whole grid on the
// clipboard as tab-separated lines. A right-click opens the menu without moving the focus or
// the current cell.
#include <functional>
#include <string>
#include <vector>

#include "form/Controls.h"
#include "win32/PlacedControl.h"

// An entry the window adds to the grid's right-click menu.
struct GridMenuEntry {
    std::string text;
    std::function<bool()> offered; // empty: always in the menu
    std::function<void()> run;
    std::function<bool()> checked; // empty: no check mark
};

class Win32Grid : public GridControl, public PlacedControl {
public:
    explicit Win32Grid(HWND parent);

    std::string Cells(int column, int row) const override;
    void SetCells(int column, int row, const std::string& text) override;
    void SetRowReadOnly(int row, bool readOnly) override;

    // The whole grid as text for a spreadsheet, to the clipboard.
    void copyToClipboard() const;
    std::vector<GridMenuEntry> menuEntries;

    void place(const RECT& at, int dpi, HFONT font) override;
    HWND focusWindow() const override { return window_; }
    std::vector<HWND> windows() const override { return {window_}; }
    bool owns(HWND window) const override { return window == window_ || (editor_ != nullptr && window == editor_); }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK editorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    RECT cellRect(int column, int row) const;
    std::string& cell(int column, int row);
    void moveCurrent(int column, int row);
    void beginEdit(const std::wstring* typed);
    // Ends the cell editor: its text goes into the cell unless the edit is cancelled.
    void endEdit(bool keep);
    void showMenu(POINT at);

    HWND window_;
    HWND editor_ = nullptr;
    WNDPROC editorDefault_ = nullptr;
    HFONT font_ = nullptr;
    int dpi_ = 96;
    std::vector<std::string> cells_;
    int column_ = 1, row_ = 0; // the current cell
    std::vector<bool> readOnlyRows_;
};
