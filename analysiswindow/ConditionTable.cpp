/*
 * Converts the shared table texts, the headers and one condition's cells, into Qt string lists for
 * the window's table, each text in its order.
 */
#include "analysiswindow/ConditionTable.h"

namespace {

QStringList qtTexts(const std::vector<std::string>& texts)
{
    QStringList list;
    list.reserve(qsizetype(texts.size()));
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}

} // namespace

QStringList conditionTableHeaders()
{
    return qtTexts(conditionTableHeaderTexts());
}

QStringList conditionTableRow(const ConditionResult& condition, const std::vector<StimulusValue>& values)
{
    return qtTexts(conditionTableRowTexts(condition, values));
}
