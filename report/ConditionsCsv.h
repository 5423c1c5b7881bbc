#pragma once
// The analysis as a CSV table, one row per condition: what `mullerlyer-analyze --format csv`
// prints and what the analysis window's 保存… writes beside the plot. Users' scripts read
// its columns by name: the names and their order never change, new ones go at the end.
//
// UTF-8 with a byte order mark and CR LF line ends, like the results file, so that a
// spreadsheet shows the observers' names right; fields quoted as RFC 4180 asks. Numbers
// in their shortest exact text, an empty field where a value is not determined.
#include <string>

#include "analysis/Analysis.h"

std::string conditionsCsv(const AnalysisResult& result);

// An observer's name as the table writes it: a name that a spreadsheet would take for a
// formula (beginning with =, +, -, @, a tab or a carriage return) gets a leading apostrophe.
std::string spreadsheetSafeText(const std::string& text);
