/*
 * Turns the one chosen name into the plot and table paths through saveFileNames, converting
 * between QString and std::string.
 */
#include "analysiswindow/SaveNames.h"

#include "analysisform/SaveFileNames.h"

SaveNames saveNames(const QString& chosen)
{
    const SaveFileNames names = saveFileNames(chosen.toStdString());
    return {QString::fromStdString(names.plot), QString::fromStdString(names.table)};
}
