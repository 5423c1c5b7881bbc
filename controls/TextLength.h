#pragma once
// Qt stops a line edit at 32,767 characters by default; our boxes and cells hold any text,
// since every drawing reads the whole text exactly as typed.
#include <limits>

#include <QLineEdit>

inline void allowAnyLength(QLineEdit* edit)
{
    edit->setMaxLength(std::numeric_limits<int>::max());
}
