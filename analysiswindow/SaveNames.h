#pragma once
// The two files "保存…" writes from the one name chosen (analysisform/SaveFileNames), as Qt's
// texts.
#include <QString>

struct SaveNames {
    QString plot;
    QString table;
};

SaveNames saveNames(const QString& chosen);
