#pragma once
// The judgments of several sources (results files, this run's record) taken together, each
// judgment once. A judgment is identified by its session, series and trial: the same row in
// two files (a copy, a file given twice) or twice in one is counted once, and the count of
// such duplicates is reported; the same judgment with other contents is an error.
#include <cstddef>
#include <string>
#include <vector>

#include "results/Judgment.h"

// Judgments from one place: a file's name with the line of each row, or a name for
// judgments in memory (lines empty: a place is then "name の N 件目").
struct JudgmentSource {
    std::string name;
    std::vector<Judgment> judgments;
    std::vector<std::size_t> lines; // empty, or one per judgment
};

struct DistinctJudgments {
    std::vector<Judgment> judgments; // in the sources' order, each at its first place
    std::size_t duplicates = 0;      // rows dropped because an identical one came before
};

// Identical means the same row in the results file: the reaction time compared as written,
// to one decimal. Two rows with the same session, series and trial that differ otherwise
// throw EConflictingJudgments naming both places.
DistinctJudgments distinctJudgments(std::vector<JudgmentSource> sources);
