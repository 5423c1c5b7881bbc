#pragma once
// A grid of text cells, addressed column first. The fixed columns at the left are drawn in
// the button-face colour and cannot be selected or edited; every other cell is editable
// (typing starts an edit), and the current cell never goes onto a fixed column. Every cell
// is colWidth × rowHeight pixels, with a 1-pixel grid line after each column and each row;
// no scroll bars, no headers, and Tab leaves the grid.
#include <string>

#include <QTableWidget>

class TStringGrid : public QTableWidget {
    Q_OBJECT

public:
    TStringGrid(int colCount, int rowCount, int fixedCols, int colWidth, int rowHeight, QWidget* parent);

    std::string Cells(int column, int row) const;
    void setCells(int column, int row, const std::string& text);

    int fixedCols() const { return fixedCols_; }

private:
    int fixedCols_;
};
