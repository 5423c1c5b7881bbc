// The results reader on any bytes: it never crashes or hangs, a fault names a line and a
// column that exist, a row cut short is skipped with a warning naming a line that exists,
// each judgment's line exists and follows the one before, and what it accepts survives
// being written and read again unchanged (with no warning the second time).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"

namespace {

std::string write(const std::vector<Judgment>& judgments)
{
    std::string text = resultsFileStart();
    for (const Judgment& j : judgments)
        text += resultsRow(j);
    return text;
}

std::size_t countLines(const std::string& text)
{
    std::size_t lines = 1;
    for (const char c : text)
        lines += c == '\n';
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = countLines(text);
    ResultsRead read;
    try {
        read = readResultsWithWarnings(text, "fuzz.csv");
    } catch (const EResultsFormat& e) {
        if (e.line() < 1 || e.line() > lines || e.column() < 1 || e.column() > 22 ||
            e.Message().rfind("結果ファイル fuzz.csv の " + std::to_string(e.line()) + " 行目、", 0) != 0)
            std::abort();
        return 0;
    }
    const std::vector<Judgment>& judgments = read.judgments;
    if (read.lines.size() != judgments.size())
        std::abort();
    for (std::size_t i = 0; i < read.lines.size(); ++i)
        if (read.lines[i] < 2 || read.lines[i] > lines || (i > 0 && read.lines[i] <= read.lines[i - 1]))
            std::abort();
    for (const std::string& warning : read.warnings) {
        const std::string start = "結果ファイル fuzz.csv の ";
        if (warning.rfind(start, 0) != 0)
            std::abort();
        const std::size_t line = std::strtoul(warning.c_str() + start.size(), nullptr, 10);
        if (line < 2 || line > lines)
            std::abort();
    }
    // The reaction time is rounded to one decimal when written: compare from the second
    // writing on.
    const std::string once = write(judgments);
    const ResultsRead readAgain = readResultsWithWarnings(once, "again.csv");
    const std::vector<Judgment>& again = readAgain.judgments;
    if (again.size() != judgments.size() || write(again) != once || !readAgain.warnings.empty())
        std::abort();
    for (std::size_t i = 0; i < again.size(); ++i) {
        Judgment j = judgments[i];
        j.rtMs = again[i].rtMs;
        if (!(j == again[i]))
            std::abort();
    }
    return 0;
}
