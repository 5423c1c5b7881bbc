#pragma once
// The analysis window's status line: how many judgments the table and the plot show, how many
// are still being fitted, and what reading the results file found, so that a gap never looks
// like no data.
#include <cstddef>
#include <string>
#include <vector>

struct AnalysisStatus {
    std::size_t shown = 0;             // judgments the table and the plot cover
    std::size_t received = 0;          // judgments handed to the window so far
    std::size_t duplicates = 0;        // identical rows counted once
    std::vector<std::string> problems; // rows or a file that could not be read
    std::string fitError;              // why the last fit failed; empty when it did not
};

// "判断 N 件（M 件まで集計中）" and the rest, on one line.
std::string analysisStatusText(const AnalysisStatus& status);
// Every problem in full, one a line (the line's tool tip).
std::string analysisStatusToolTip(const AnalysisStatus& status);
