#pragma once
// The analysis window's table: one row per condition, its cells as text (analysisform/'s
// texts, which the Windows window shows too).
#include <vector>

#include <QStringList>

#include "analysis/Analysis.h"
#include "analysisform/ConditionTableText.h"
#include "plot/ResultText.h"

QStringList conditionTableHeaders();

// The condition's cells, under the headers above. The settings column names the values in
// `values` (those that tell the conditions apart).
QStringList conditionTableRow(const ConditionResult& condition, const std::vector<StimulusValue>& values);
