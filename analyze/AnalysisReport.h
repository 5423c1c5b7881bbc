#pragma once
// The analysis written out: a JSON document whose field names never change, a CSV table
// with one row per condition, and an aligned table with Japanese headings for people.
#include <cstdint>
#include <ostream>

#include "analysis/Analysis.h"

void writeAnalysisJson(const AnalysisResult& result, std::ostream& out);

// UTF-8 with a byte order mark and CR LF line ends, as the results file: a spreadsheet
// shows the observers' names right.
void writeAnalysisCsv(const AnalysisResult& result, std::ostream& out);

// What the table's first line says about how the numbers were made.
struct TableSettings {
    PsychometricModel model = PsychometricModel::Logistic;
    bool lapse = false;
    int bootstrapSamples = 0;
    std::uint64_t seed = 0;
    bool pool = false; // observers pooled: the observer column reads 全員
};

void writeAnalysisTable(const AnalysisResult& result, const TableSettings& settings, std::ostream& out);
