#pragma once
// The analysis window's table: one row per condition, its cells as text.
#include <vector>

#include <QStringList>

#include "analysis/Analysis.h"
#include "plot/ResultText.h"

QStringList conditionTableHeaders();

// The condition's cells, under the headers above. The settings column names the values in
// `values` (those that tell the conditions apart).
QStringList conditionTableRow(const ConditionResult& condition, const std::vector<StimulusValue>& values);

// Which cells hold numbers (aligned to the right).
bool isNumberColumn(int column);
