// The analysis gives the same numbers on every system: the guide's sample results fitted,
// bootstrapped with a seed, and written as the CSV table (every number in full), compared
// with the Linux build's by fingerprint and by a few values.
#include <iostream>
#include <string>

#include "analysis/Analysis.h"
#include "analysis/PortableMath.h"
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

// The analysis's own elementary functions: the double nearest to the true value, the same
// bits on every system (the literals are the true values, to 30 digits or more, at the double nearest to each
// argument written).
TEST_CASE("elementary functions rounded to the nearest double")
{
    struct Row {
        const char* name;
        double actual;
        double expected;
    };
    const Row rows[] = {
        {"exp(1)", portable::exp(1), 2.718281828459045235360287471352662497757},
        {"exp(-20.5)", portable::exp(-20.5), 1.250152866386742628937553119231222182272e-9},
        {"log(10)", portable::log(10), 2.302585092994045684017991454684364207601},
        {"log(0.001)", portable::log(0.001), -6.9077552789821370312372926523314077065},
        {"log1p(1e-10)", portable::log1p(1e-10), 9.9999999995000003643553064518760518131e-11},
        {"log1p(2)", portable::log1p(2), 1.098612288668109691395245236922525704647},
        {"erfc(0.5)", portable::erfc(0.5), 0.479500122186953462317253346108035471},
        {"erfc(3)", portable::erfc(3), 2.20904969985854413727761295823203798477e-5},
        {"erfc(-1)", portable::erfc(-1), 1.842700792949714869341220635082609259},
        {"lgamma(0.5)", portable::lgamma(0.5), 0.572364942924700087071713675676529355824},
        {"lgamma(10)", portable::lgamma(10), 12.80182748008146961120771787456770},
    };
    for (const Row& row : rows)
        CHECK_EQ_ROW(row.name, row.actual, row.expected);
}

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
        {"logistic, seed 7", seven, 0x0ad9d37ff13d966bull},
        {"normal, Firth", normalFirth, 0x89dc6f5d05afe916ull},
        {"lapse, 300 refits", lapse, 0x4b9e86d1011ac7c1ull},
    };
    for (const Row& row : rows) {
        const std::string csv = conditionsCsv(analyse(judgments, row.options));
        if (hex(portable_test::fnv1a(csv)) != hex(row.fingerprint))
            std::cout << csv;
        CHECK_EQ_ROW(row.name, hex(portable_test::fnv1a(csv)), hex(row.fingerprint));
    }
}
