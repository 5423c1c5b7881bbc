#pragma once
// The result grid as text for a spreadsheet: one line per row, the cells separated by tabs,
// every line (the last one too) ending in a line feed.
#include <string>
#include <vector>

// Rows of cell texts, top to bottom, each row left to right. A cell is written as it is;
// only a cell that would break the layout (it holds a tab or a line break, or begins with a
// double quote) is put in double quotes with its own quotes doubled, as spreadsheets read it.
std::string tabSeparatedText(const std::vector<std::vector<std::string>>& rows);

// What the window says when the system's clipboard is held by another program and the grid
// could not be copied.
extern const char* const ClipboardBusyMessage;
