// The analysis window's tests on Windows: the idle thread priority, names that differ in
// case only, and Windows's own folder separators in a save's names.
#include <cctype>
#include <string>
#include <vector>

#include <windows.h>

#include "analysisform/SaveFileNames.h"
#include "tests/portable/AnalysisFormSystem.h"
#include "tests/portable/PortableTest.h"

bool runsWhenIdle()
{
    return GetThreadPriority(GetCurrentThread()) == THREAD_PRIORITY_IDLE;
}

std::string otherSpellingOf(const std::string& name)
{
    std::string other = name;
    for (std::size_t i = 0; i < other.size() && i < other.rfind('.'); ++i)
        other[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(other[i])));
    return other;
}

TEST_CASE("a save's two files under Windows's own separators, as its file dialog gives the name")
{
    struct Row {
        const char* chosen;
        const char* plot;
        const char* table;
    };
    const std::vector<Row> rows = {
        {"C:\\d.v2\\plot", "C:\\d.v2\\plot", "C:\\d.v2\\plot.csv"},
        {"C:\\実験\\.plot", "C:\\実験\\.plot", "C:\\実験\\.plot.csv"},
        {"C:\\実験\\t.csv", "C:\\実験\\t.png", "C:\\実験\\t.csv"},
    };
    for (const Row& row : rows) {
        const SaveFileNames names = saveFileNames(row.chosen);
        CHECK_EQ_ROW(row.chosen, names.plot, std::string(row.plot));
        CHECK_EQ_ROW(row.chosen, names.table, std::string(row.table));
    }
}
