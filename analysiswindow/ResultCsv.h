#pragma once
// The analysis window's table as a CSV file (RFC 4180): one row per condition, ASCII column
// names as in the JSON of the analysis, numbers in their shortest exact form, an empty field
// where a value is not determined. UTF-8 (an observer's name may be Japanese), lines ended by
// CR LF, a field quoted only where it holds a comma, a quote or a line break.
#include <string>

#include "analysis/Analysis.h"

std::string conditionsCsv(const AnalysisResult& result);
