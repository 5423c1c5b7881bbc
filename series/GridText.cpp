/*
 * Joins the rows into tab-separated lines, quoting a cell only when it holds a tab, CR or LF, or
 * begins with a double quote.
 */
#include "series/GridText.h"

namespace {

bool needsQuotes(const std::string& cell)
{
    // A quote that does not begin the cell, as in 5"3, is written bare, because only a leading
    // quote opens a quoted field.
    return cell.find_first_of("\t\r\n") != std::string::npos || (!cell.empty() && cell.front() == '"');
}

void appendCell(std::string& out, const std::string& cell)
{
    if (!needsQuotes(cell)) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        // Doubling the inner quotes lets the reader tell them from the closing one, e.g. "x
        // becomes """x".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::string tabSeparatedText(const std::vector<std::vector<std::string>>& rows)
{
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (column > 0)
                out += '\t';
            appendCell(out, row[column]);
        }
        out += '\n';
    }
    return out;
}

const char* const ClipboardBusyMessage =
    "クリップボードをほかのプログラムが使用中のため、結果の表をコピーできませんでした。もう一度コピーしてください";
