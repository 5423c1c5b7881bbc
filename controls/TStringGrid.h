#pragma once
// A grid of text cells, addressed column first. The fixed columns at the left are drawn in
// the button-face colour and cannot be selected or edited; every other cell is editable
// (typing starts an edit), and the current cell never goes onto a fixed column. Every cell
// is colWidth × rowHeight pixels, with a 1-pixel grid line after each column and each row;
// no scroll bars, no headers, and Tab leaves the grid. Ctrl+C, or "コピー" in its context
// menu, puts the whole grid on the clipboard as tab-separated text for a spreadsheet; while a
// cell is being edited the editor has the keys, and Ctrl+C copies its selected text.
// A row can be made read-only for a while (mid-series, the levels).
// A right-click opens the menu and nothing else: the focus stays where it is (mid-series on
// the response button, so that the keypad goes on answering) and the current cell too.
#include <string>

#include <QTableWidget>

class TStringGrid : public QTableWidget {
    Q_OBJECT

public:
    TStringGrid(int colCount, int rowCount, int fixedCols, int colWidth, int rowHeight, QWidget* parent);
    // Every cell colWidth × rowHeight pixels (the window scaled down to fit its screen).
    void setCellSize(int colWidth, int rowHeight);

    std::string Cells(int column, int row) const;
    // Ends an open cell editor first (see endEdit), so that the text written is what the
    // cell then shows.
    void setCells(int column, int row, const std::string& text);

    // Ends an open cell editor: its text goes into its own cell and it closes. Nothing
    // happens when no cell is being edited.
    void endEdit();

    // A read-only row opens no editor; an editor open on it is ended first (see endEdit).
    // setCells still writes it.
    void setRowReadOnly(int row, bool readOnly);

    int fixedCols() const { return fixedCols_; }

    // Every cell, row by row, as tab-separated lines (see tabSeparatedText).
    std::string text() const;
    void copyToClipboard() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int fixedCols_;
};
