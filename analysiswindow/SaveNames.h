#pragma once
// The two files "保存…" writes from the one name chosen: the plot under that name (SVG when it
// ends in ".svg", PNG otherwise) and the table beside it, the name's extension replaced by
// ".csv". A chosen name ending in ".csv" names the table; the plot is then the PNG of the
// same name.
#include <QString>

struct SaveNames {
    QString plot;
    QString table;
};

SaveNames saveNames(const QString& chosen);
