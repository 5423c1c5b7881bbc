#pragma once
// The analysis written out: a JSON document whose field names never change and an aligned
// table with Japanese headings for people. The CSV table is report/ConditionsCsv.h.
#include <cstdint>
#include <ostream>

#include "analysis/Analysis.h"

// duplicates: the rows read more than once (the same judgment in two files, or twice in
// one) that were counted once.
void writeAnalysisJson(const AnalysisResult& result, std::size_t duplicates, std::ostream& out);

// What the table's first line says about how the numbers were made.
struct TableSettings {
    PsychometricModel model = PsychometricModel::Logistic;
    bool lapse = false;
    int bootstrapSamples = 0;
    std::uint64_t seed = 0;
    bool pool = false; // observers pooled: the observer column reads 全員
    FitMethod method = FitMethod::MaximumLikelihood;
};

void writeAnalysisTable(const AnalysisResult& result, const TableSettings& settings, std::ostream& out);
