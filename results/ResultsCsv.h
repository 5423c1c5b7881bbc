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

// What reading a results file gives: the judgments, the line each one's row begins on
// (counted from 1, as a text editor counts), and a warning for each row cut short that was
// skipped, naming the file and the line, in Japanese like the error messages.
struct ResultsRead {
    std::vector<Judgment> judgments;
    std::vector<std::size_t> lines;
    std::vector<std::string> warnings;
};

// The judgments in a results file's text. Takes the text with or without the byte order
// mark, lines ended by CR LF or LF, quoted fields holding line breaks; empty lines are
// skipped. The header must be exactly the one above. A last line without a line break
// that is not a whole row is a row being written, or cut off while being written, and is
// left out. A line elsewhere with fewer fields than a row, each valid for its column and
// the last perhaps cut within itself, is a row cut off by a crash before the next run
// appended: it is skipped with a warning. Anything else that breaks the format throws
// EResultsFormat naming fileName, the line and the column of the first fault. No rows (the
// header alone) is a valid file.
ResultsRead readResultsWithWarnings(std::string_view text, const std::string& fileName);

// readResultsWithWarnings on the file at path. A file that cannot be read throws
// EFOpenError.
ResultsRead readResultsFileWithWarnings(const std::string& path);

// The same, for callers that need only the judgments.
std::vector<Judgment> readResults(std::string_view text, const std::string& fileName);
std::vector<Judgment> readResultsFile(const std::string& path);
