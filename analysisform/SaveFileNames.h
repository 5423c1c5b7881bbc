#pragma once
// The two files "保存…" writes from the one name chosen: the plot under that name (SVG when it
// ends in ".svg", PNG otherwise) and the table beside it, the name's extension replaced by
// ".csv". A chosen name ending in ".csv" names the table; the plot is then the PNG of the
// same name. Names are UTF-8, with the system's folder separators.
#include <string>

struct SaveFileNames {
    std::string plot;
    std::string table;
};

SaveFileNames saveFileNames(const std::string& chosen);
