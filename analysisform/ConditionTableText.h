#pragma once
// The analysis window's table as text: one row per condition, the same columns on every
// system. The windows only lay the cells out.
#include <string>
#include <vector>

#include "analysis/Analysis.h"
#include "plot/ResultText.h"

std::vector<std::string> conditionTableHeaderTexts();

// The condition's cells, under the headers above. The settings column names the values in
// `values` (those that tell the conditions apart).
std::vector<std::string> conditionTableRowTexts(const ConditionResult& condition, const std::vector<StimulusValue>& values);

// Which cells hold numbers (aligned to the right).
bool isNumberColumn(int column);
