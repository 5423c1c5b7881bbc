// The results reader on any bytes: it never crashes or hangs, a fault names a line and a
// column that exist, and what it accepts survives being written and read again unchanged.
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
    std::vector<Judgment> judgments;
    try {
        judgments = readResults(text, "fuzz.csv");
    } catch (const EResultsFormat& e) {
        if (e.line() < 1 || e.line() > countLines(text) || e.column() < 1 || e.column() > 22 ||
            e.Message().rfind("結果ファイル fuzz.csv の " + std::to_string(e.line()) + " 行目、", 0) != 0)
            std::abort();
        return 0;
    }
    // The reaction time is rounded to one decimal when written: compare from the second
    // writing on.
    const std::string once = write(judgments);
    const std::vector<Judgment> again = readResults(once, "again.csv");
    if (again.size() != judgments.size() || write(again) != once)
        std::abort();
    for (std::size_t i = 0; i < again.size(); ++i) {
        Judgment j = judgments[i];
        j.rtMs = again[i].rtMs;
        if (!(j == again[i]))
            std::abort();
    }
    return 0;
}
