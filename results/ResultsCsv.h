#pragma once
// The results file's text: CSV as in RFC 4180, UTF-8 with a byte order mark, one row per
// judgment under a fixed header, every line ended by CR LF. Users' scripts read these
// columns by name: the header and the meaning of each column never change.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "results/Judgment.h"

inline constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

inline constexpr std::array<std::string_view, 21> resultsColumns = {
    "session",  "observer",   "series",    "trial",      "time",     "kind",       "lineLength",
    "lineWidth", "frameGray", "fillGray",  "frameWidth", "finWidth", "finGray",    "finLength",
    "finAngle", "pairGap",    "compLength", "compHeight", "judgment", "longer",    "rt_ms"};

// The header line without its line end.
std::string resultsHeader();

// What a new results file begins with: the byte order mark and the header line.
std::string resultsFileStart();

// One judgment as one line, CR LF included. A text field holding a comma, a quote, CR or
// LF is quoted, its quotes doubled. rt_ms has one decimal whatever the locale; a negative
// or non-finite time, which no clock gives, is written as 0.0 so that the row stays
// readable.
std::string resultsRow(const Judgment& judgment);

// One field as RFC 4180 writes it.
std::string csvField(std::string_view text);

// The judgments in a results file's text. Takes the text with or without the byte order
// mark, lines ended by CR LF or LF, quoted fields holding line breaks; empty lines are
// skipped. The header must be exactly the one above. A last line without a line break
// that is not a whole row is a row cut off while being written and is left out. Anything
// else that breaks the format throws EResultsFormat naming fileName, the line and the
// column of the first fault. No rows (the header alone) is a valid file.
std::vector<Judgment> readResults(std::string_view text, const std::string& fileName);

// readResults on the file at path. A file that cannot be read throws EFOpenError.
std::vector<Judgment> readResultsFile(const std::string& path);
