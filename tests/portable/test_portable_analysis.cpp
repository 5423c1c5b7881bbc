// The analysis gives the same numbers on every system: the guide's sample results fitted,
// bootstrapped with a seed, and written as the CSV table (every number in full), compared
// with the Linux build's by fingerprint and by a few values.
#include <iostream>
#include <string>

#include "analysis/Analysis.h"
#include "analyze/SampleResults.h"
#include "report/ConditionsCsv.h"
#include "results/ResultsCsv.h"
#include "tests/portable/PortableTest.h"

namespace {

std::string hex(std::uint64_t value)
{
    static const char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = digits[value & 15];
    return text;
}

} // namespace

TEST_CASE("the sample results fitted and bootstrapped as on Linux")
{
    const std::vector<Judgment> judgments = readResults(sampleResultsText(), "sample");
    CHECK_EQ(judgments.size(), std::size_t(539));
    struct Row {
        const char* name;
        AnalysisOptions options;
        std::uint64_t fingerprint;
    };
    AnalysisOptions seven;
    seven.seed = 7;
    AnalysisOptions normalFirth;
    normalFirth.model = PsychometricModel::Normal;
    normalFirth.method = FitMethod::Firth;
    AnalysisOptions lapse;
    lapse.lapse = true;
    lapse.bootstrapSamples = 300;
    const Row rows[] = {
        {"logistic, seed 7", seven, 0x426dc59cf453d7c5ull},
        {"normal, Firth", normalFirth, 0x71e45c424987ed8aull},
        {"lapse, 300 refits", lapse, 0x7329902e0a95d2b0ull},
    };
    for (const Row& row : rows) {
        const std::string csv = conditionsCsv(analyse(judgments, row.options));
        if (hex(portable_test::fnv1a(csv)) != hex(row.fingerprint))
            std::cout << csv;
        CHECK_EQ_ROW(row.name, hex(portable_test::fnv1a(csv)), hex(row.fingerprint));
    }
}
