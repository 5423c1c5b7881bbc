// The analysis of judgments: conditions and their counts, the flags and brackets of data
// without a maximum, PSE, JND and illusion, the bootstrap's seeds, the groups of observers.
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "analysis/Analysis.h"
#include "analysis/Flags.h"
#include "analysis/RandomStream.h"

namespace {

using Counts = QList<int>;
using Flags = QStringList;

// Only kind and line length vary; the other fields are fixed, so two calls with the same arguments
// give equal figures. The tests rely on this to put series into one condition, and to compare a
// group's figure with figure(0, 140).
FigureValues figure(std::int32_t kind = 0, std::int32_t lineLength = 150)
{
    FigureValues f;
    f.kind = kind;
    f.lineLength = lineLength;
    f.lineWidth = 1;
    f.finLength = 30;
    f.finAngle = 45;
    return f;
}

// The judgments of one observer on one figure: k[i] "大" of n at 100 + 10 i.
void addSeries(std::vector<Judgment>& out, const std::string& observer, const FigureValues& f, const Counts& k,
               int n = 10, int firstLength = 100)
{
    // Level i is shown at firstLength + 10 i, n times. The first k[i] of those answers are 大 and
    // the rest 小. For example, k = {10, 5, 0} with n = 10 gives 10 of 10 at 100, 5 of 10 at 110
    // and 0 of 10 at 120. A count above n makes every answer 大, since j < k[i] always holds.
    for (qsizetype level = 0; level < k.size(); ++level)
        for (int j = 0; j < n; ++j) {
            Judgment judgment;
            judgment.observer = observer;
            judgment.figure = f;
            judgment.compLength = firstLength + 10 * static_cast<int>(level);
            // Every series gets the same compared height, which the tests read back as the
            // condition key's and the group's compHeight.
            judgment.compHeight = 3;
            judgment.longer = j < k[level];
            out.push_back(judgment);
        }
}

// Only the number of bootstrap refits differs from the default options. Tests that check intervals
// pass a count (200, 300, 500); the rest leave it at 0.
AnalysisOptions quick(int bootstrap = 0)
{
    AnalysisOptions options;
    options.bootstrapSamples = bootstrap;
    return options;
}

// Flags are copied in their given order, so expected lists must match that order
// (complete_separation before reversed). A QStringList also lets QCOMPARE print both sides when
// they differ.
Flags flagsOf(const ConditionResult& c)
{
    Flags flags;
    for (const std::string& f : c.flags)
        flags << QString::fromStdString(f);
    return flags;
}

// An empty optional becomes a null QVariant, which compares equal to the default-constructed
// "open" value in the data rows.
QVariant optionalValue(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

} // namespace

// Each slot is run by QtTest; a slot ending in _data supplies rows to the slot of the same name
// without it, which reads them with QFETCH.
class TestAnalysis : public QObject {
    Q_OBJECT
private slots:
    void conditionsAndCounts();
    void poolingMergesObservers();
    void dataWithoutAMaximum_data();
    void dataWithoutAMaximum();
    void determinedFits_data();
    void determinedFits();
    void flagWordsAreFixedLowerSnake();
    void lapseRateAddsAParameter();
    void bootstrapSeeds();
    void groupsOfObservers();
    void groupWithoutAnyIllusion();
    void groupWithoutSpread();
    void noWildNumbers();
};

void TestAnalysis::conditionsAndCounts()
{
    std::vector<Judgment> judgments;
    // Figure 1 versus figure 0 makes sato's condition distinct from abe's regardless of observer
    // order.
    addSeries(judgments, "sato", figure(1), {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    // Here n = 2 with counts up to 10: every level below 150 is all 大, so the level at 100 tallies
    // {100, 2, 2}.
    addSeries(judgments, "abe", figure(0), {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 2);
    // Levels 300, 310 and 320 with 3 judgments each join abe's figure-0 condition: 11 + 3 = 14
    // levels and 22 + 9 = 31 judgments.
    addSeries(judgments, "abe", figure(0), {0, 1, 2}, 3, 300); // other levels, same condition
    FigureValues other = figure(0);
    other.finAngle = 30;
    // Only the fin angle differs, which is enough for a separate condition. It sorts before the
    // 45° one.
    addSeries(judgments, "abe", other, {10, 5, 0});
    // Reversing the input checks that conditions and levels are sorted by the analysis, not taken
    // in arrival order.
    std::reverse(judgments.begin(), judgments.end()); // order of the judgments does not matter

    const AnalysisResult result = analyse(judgments, quick());
    QCOMPARE(result.conditions.size(), std::size_t(3));
    // By observer, then by the figure's values.
    QCOMPARE(result.conditions[0].key.observer, std::string("abe"));
    QCOMPARE(result.conditions[0].key.figure.finAngle, 30);
    QCOMPARE(result.conditions[1].key.observer, std::string("abe"));
    QCOMPARE(result.conditions[1].key.figure.finAngle, 45);
    QCOMPARE(result.conditions[2].key.observer, std::string("sato"));

    const ConditionResult& abe = result.conditions[1];
    QCOMPARE(abe.levels.size(), std::size_t(14));
    QCOMPARE(abe.levels.front(), (LevelTally{100, 2, 2}));
    QCOMPARE(abe.levels[10], (LevelTally{200, 2, 0}));
    QCOMPARE(abe.levels.back(), (LevelTally{320, 3, 2}));
    // 11 levels × 2 plus 3 levels × 3.
    QCOMPARE(abe.judgments, 22 + 9);
    QCOMPARE(abe.key.compHeight, 3);
    // 11 levels × 10 judgments.
    QCOMPARE(result.conditions[2].judgments, 110);
}

void TestAnalysis::poolingMergesObservers()
{
    std::vector<Judgment> judgments;
    addSeries(judgments, "abe", figure(), {10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0});
    addSeries(judgments, "sato", figure(), {10, 9, 9, 8, 6, 4, 2, 1, 0, 0, 0});
    AnalysisOptions options = quick();
    // With pooling, both observers' judgments on the same figure fall into one condition whose
    // observer name is empty.
    options.pool = true;
    const AnalysisResult pooled = analyse(judgments, options);
    QCOMPARE(pooled.conditions.size(), std::size_t(1));
    QCOMPARE(pooled.conditions[0].key.observer, std::string());
    QCOMPARE(pooled.conditions[0].judgments, 220);
    // The level at 120 adds abe's 9 of 10 and sato's 9 of 10.
    QCOMPARE(pooled.conditions[0].levels[2], (LevelTally{120, 20, 18}));
    QVERIFY(pooled.groups.empty());
    // Pooled results give no groups, while the same judgments unpooled give one group of two
    // observers on one figure.
    QCOMPARE(analyse(judgments, quick()).groups.size(), std::size_t(1));
}

// Named by a flag, no wild number: slope, PSE, JND, illusion and deviance null, and the
// bracket where the 50 % point must lie.
void TestAnalysis::dataWithoutAMaximum_data()
{
    // One row per kind of data without a maximum; the bracket's ends are compared through
    // optionalValue.
    QTest::addColumn<Counts>("k");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("lapse");
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<QVariant>("low"); // null for an open end
    QTest::addColumn<QVariant>("high");

    const QVariant open;
    // Every answer 大 up to the longest bar at 200 puts the 50 % point at or above 200, with no
    // upper end.
    QTest::newRow("all 大: the PSE lies above the longest bar")
        << Counts{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10} << 10 << false << Flags{"all_longer"} << QVariant(200.0)
        << open;
    QTest::newRow("all 小: below the shortest") << Counts{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << 10 << false
                                               << Flags{"all_shorter"} << open << QVariant(100.0);
    // One judgment per level: 大 at 100–150, 小 from 160, so the bracket is the gap between the last
    // 大 level and the first 小 level.
    QTest::newRow("one series of eleven, separated")
        << Counts{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0} << 1 << false << Flags{"complete_separation"} << QVariant(150.0)
        << QVariant(160.0);
    // The three quasi-separated rows differ only at 150. With 4 of 10 the bracket is 140–150, with
    // 7 of 10 it is 150–160, and with 5 of 10 it closes to 150 itself.
    QTest::newRow("quasi-separated, the mixed level mostly 小")
        << Counts{10, 10, 10, 10, 10, 4, 0, 0, 0, 0, 0} << 10 << false << Flags{"quasi_separation"}
        << QVariant(140.0) << QVariant(150.0);
    QTest::newRow("quasi-separated, the mixed level mostly 大")
        << Counts{10, 10, 10, 10, 10, 7, 0, 0, 0, 0, 0} << 10 << false << Flags{"quasi_separation"}
        << QVariant(150.0) << QVariant(160.0);
    QTest::newRow("quasi-separated, the mixed level at one half")
        << Counts{10, 10, 10, 10, 10, 5, 0, 0, 0, 0, 0} << 10 << false << Flags{"quasi_separation"}
        << QVariant(150.0) << QVariant(150.0);
    // 小 up to 160 and 大 from 170 give the same kind of bracket, now also flagged reversed.
    QTest::newRow("separated and reversed") << Counts{0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1} << 1 << false
                                            << Flags{"complete_separation", "reversed"} << QVariant(160.0)
                                            << QVariant(170.0);
    // A single level at 100 with 3 of 10 yields an open low end and 100 as the high end.
    QTest::newRow("one level only") << Counts{3} << 10 << false << Flags{"single_level"} << open
                                    << QVariant(100.0);
    // Complete separation is still reported as separation when the lapse rate is fitted too.
    QTest::newRow("separated, with the lapse rate too")
        << Counts{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0} << 1 << true << Flags{"complete_separation"} << QVariant(150.0)
        << QVariant(160.0);
    // With a lapse rate, the stray 大 at 200 no longer separates the data. The fit is flagged
    // no_maximum instead, bracketed by the last all-大 level (140) and the first all-小 level (150).
    QTest::newRow("with the lapse rate, one stray answer makes a step")
        << Counts{10, 10, 10, 10, 10, 0, 0, 0, 0, 0, 1} << 10 << true << Flags{"no_maximum"} << QVariant(140.0)
        << QVariant(150.0);
    // Steep observers with lapses: the best account is a step on a level with mixed answers,
    // and no finite slope does as well (the profile of the likelihood over growing slopes,
    // in test_psychometric_fit, shows it).
    QTest::newRow("with the lapse rate, a step on the level answered half and half")
        << Counts{10, 9, 10, 10, 5, 0, 0, 0, 0, 1, 0} << 10 << true << Flags{"no_maximum"} << QVariant(140.0)
        << QVariant(140.0);
    // The strays at 110 and 150 are absorbed by the lapse rate; the step then lies between 150 (9
    // of 10) and 160 (0 of 10).
    QTest::newRow("with the lapse rate, a step between two levels and two strays")
        << Counts{10, 9, 10, 10, 10, 9, 0, 0, 0, 0, 0} << 10 << true << Flags{"no_maximum"} << QVariant(150.0)
        << QVariant(160.0);
    // A level at 6 of 10 still brackets the step as 140–150, like the one-stray row above it.
    QTest::newRow("with the lapse rate, a step on a level mostly 大")
        << Counts{10, 10, 10, 10, 6, 0, 0, 0, 0, 0, 1} << 10 << true << Flags{"no_maximum"} << QVariant(140.0)
        << QVariant(150.0);
    // A mirror image of the stray-at-200 row: one stray 大 at 100, then 大 from 150, flagged both
    // no_maximum and reversed.
    QTest::newRow("with the lapse rate, a reversed step with one stray")
        << Counts{1, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10} << 10 << true << Flags{"no_maximum", "reversed"}
        << QVariant(140.0) << QVariant(150.0);
}

void TestAnalysis::dataWithoutAMaximum()
{
    QFETCH(Counts, k);
    QFETCH(int, n);
    QFETCH(bool, lapse);
    QFETCH(Flags, flags);
    QFETCH(QVariant, low);
    QFETCH(QVariant, high);

    std::vector<Judgment> judgments;
    addSeries(judgments, "abe", figure(), k, n);
    // 200 refits are asked for, so the check of no intervals and zero bootstrap failures applies
    // with refits requested.
    AnalysisOptions options = quick(200);
    options.lapse = lapse;
    // Both models run on the same data and must give the same flags and bracket.
    for (PsychometricModel model : {PsychometricModel::Logistic, PsychometricModel::Normal}) {
        options.model = model;
        const AnalysisResult result = analyse(judgments, options);
        QCOMPARE(result.conditions.size(), std::size_t(1));
        const ConditionResult& c = result.conditions[0];
        QCOMPARE(flagsOf(c), flags);
        QVERIFY(!c.slope && !c.intercept && !c.pse && !c.jnd && !c.illusion && !c.illusionPercent);
        QVERIFY(!c.deviance && !c.pFit && !c.pseCi && !c.jndCi);
        QCOMPARE(c.bootstrapFailures, 0);
        QVERIFY(c.pseBracket);
        QCOMPARE(optionalValue(c.pseBracket->low), low);
        QCOMPARE(optionalValue(c.pseBracket->high), high);
    }
}

// Fits with a maximum: the numbers and the flags that still apply.
void TestAnalysis::determinedFits_data()
{
    // Rows with a maximum: expected flags and reference PSE and slope. A PSE of 0 marks a row
    // whose numbers are not compared.
    QTest::addColumn<Counts>("k");
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<double>("pse"); // from R's glm, logit
    QTest::addColumn<double>("slope");

    QTest::newRow("typical, the illusion positive") << Counts{10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0} << 140 << Flags{}
                                                    << 151.012809522488 << -0.091352326347593;
    QTest::newRow("PSE beyond the longest bar") << Counts{10, 9, 9, 8, 8, 8, 7, 7, 6, 6, 6} << 150
                                                << Flags{"pse_outside_levels"} << 204.612244584852
                                                << -0.0242050813239321;
    QTest::newRow("answers reversed") << Counts{0, 1, 1, 2, 4, 5, 6, 8, 9, 9, 10} << 150 << Flags{"reversed"} << 150.0
                                      << 0.0679609591239003;
    // A steep curve that still has a maximum; only its flag and the identities below are checked.
    QTest::newRow("steep: a tenth of the refits separated")
        << Counts{10, 10, 10, 10, 9, 2, 0, 0, 0, 0, 0} << 150 << Flags{"bootstrap_unstable"} << 0.0 << 0.0;
}

void TestAnalysis::determinedFits()
{
    QFETCH(Counts, k);
    QFETCH(int, lineLength);
    QFETCH(Flags, flags);
    QFETCH(double, pse);
    QFETCH(double, slope);

    std::vector<Judgment> judgments;
    addSeries(judgments, "abe", figure(0, lineLength), k);
    // 500 refits are needed for the intervals that the next checks require.
    const AnalysisResult result = analyse(judgments, quick(500));
    const ConditionResult& c = result.conditions[0];
    QCOMPARE(flagsOf(c), flags);
    QVERIFY(c.slope && c.pse && c.jnd && c.illusion && c.illusionPercent && c.deviance && c.pseCi && c.jndCi);
    QVERIFY(!c.pseBracket && !c.lapse);
    if (pse != 0) {
        // Relative tolerance of one part in a million against the reference values.
        QVERIFY(std::fabs(*c.pse - pse) < 1e-6 * pse);
        QVERIFY(std::fabs(*c.slope - slope) < 1e-6 * std::fabs(slope));
    }
    // The logistic reaches 3/4 at η = ln 3, so the JND is ln 3 / |slope|. For slope −0.0913523
    // this gives 1.0986 / 0.0913523 ≈ 12.03 px.
    QVERIFY(std::fabs(*c.jnd - std::log(3.0) / std::fabs(*c.slope)) < 1e-12 * *c.jnd);
    // The illusion is the PSE minus the line length, e.g. 151.0128 − 140 = 11.0128. As a
    // percentage that is 11.0128 / 140 × 100 ≈ 7.87.
    QCOMPARE(*c.illusion, *c.pse - lineLength);
    QVERIFY(std::fabs(*c.illusionPercent - 100 * (*c.pse - lineLength) / lineLength) < 1e-12);
    // 11 levels minus 2 fitted parameters.
    QCOMPARE(c.df, 9);
    QCOMPARE(c.model, PsychometricModel::Logistic);

    // The normal curve: its own quartile for the JND.
    AnalysisOptions normal = quick();
    normal.model = PsychometricModel::Normal;
    const ConditionResult n = analyse(judgments, normal).conditions[0];
    QCOMPARE(n.model, PsychometricModel::Normal);
    // 0.674489750196082 is the standard normal 75 % quantile, the normal model's counterpart of ln
    // 3.
    QVERIFY(std::fabs(*n.jnd - 0.674489750196082 / std::fabs(*n.slope)) < 1e-12 * *n.jnd);
}

void TestAnalysis::flagWordsAreFixedLowerSnake()
{
    const QRegularExpression lowerSnake("^[a-z]+(_[a-z]+)*$");
    QStringList seen;
    // Every word in flag::all must be lower snake case and must appear once; QVERIFY2 prints the
    // offending word.
    for (std::string_view word : flag::all) {
        const QString w = QString::fromLatin1(word.data(), qsizetype(word.size()));
        QVERIFY2(lowerSnake.match(w).hasMatch(), qPrintable(w));
        QVERIFY(!seen.contains(w));
        seen << w;
    }
}

void TestAnalysis::lapseRateAddsAParameter()
{
    std::vector<Judgment> judgments;
    // Strays at 100 (9 of 10) and 200 (1 of 10) are what the lapse rate accounts for.
    addSeries(judgments, "abe", figure(), {9, 10, 9, 9, 7, 5, 3, 2, 1, 0, 1});
    AnalysisOptions options = quick();
    options.lapse = true;
    const ConditionResult c = analyse(judgments, options).conditions[0];
    // 11 levels minus 3 parameters: intercept, slope and lapse rate.
    QCOMPARE(c.df, 8);
    QVERIFY(c.lapse && *c.lapse > 0.05 && *c.lapse < 0.06);
    QVERIFY(std::fabs(*c.pse - 150.995341568) < 1e-5);
    QCOMPARE(flagsOf(c), Flags{});
    QVERIFY(!analyse(judgments, quick()).conditions[0].lapse); // only when asked for
}

// The same seed gives the same intervals; a condition's intervals do not depend on the
// other conditions analysed with it, nor on how many threads fitted them.
void TestAnalysis::bootstrapSeeds()
{
    std::vector<Judgment> one;
    addSeries(one, "abe", figure(), {10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0});
    std::vector<Judgment> more = one;
    // Another observer and another figure of abe's add two conditions around the one in one.
    addSeries(more, "aoki", figure(), {10, 9, 9, 8, 6, 4, 2, 1, 0, 0, 0});
    addSeries(more, "abe", figure(2), {10, 9, 9, 8, 6, 4, 2, 1, 0, 0, 0});

    const AnalysisOptions options = quick(300);
    const ConditionResult alone = analyse(one, options).conditions[0];
    const AnalysisResult together = analyse(more, options);
    // The matching condition is found by key, since its position in the combined result need not
    // be 0.
    const auto same = std::find_if(together.conditions.begin(), together.conditions.end(),
                                   [&](const ConditionResult& c) { return c.key == alone.key; });
    QVERIFY(same != together.conditions.end());
    QCOMPARE(same->pseCi->low, alone.pseCi->low);
    QCOMPARE(same->pseCi->high, alone.pseCi->high);
    QCOMPARE(same->jndCi->low, alone.jndCi->low);
    QCOMPARE(same->pFit, alone.pFit);
    // Analysing the same data again with the same seed repeats the interval exactly.
    QCOMPARE(analyse(one, options).conditions[0].pseCi->low, alone.pseCi->low);

    // One thread or many: the same numbers.
    AnalysisOptions single = options;
    single.threads = 1;
    // Default threads versus one thread must agree condition by condition, in the same order.
    const AnalysisResult serial = analyse(more, single);
    for (std::size_t i = 0; i < together.conditions.size(); ++i) {
        QCOMPARE(serial.conditions[i].pseCi->low, together.conditions[i].pseCi->low);
        QCOMPARE(serial.conditions[i].jndCi->high, together.conditions[i].jndCi->high);
    }
    // A lone condition's bootstrap shared out over threads: the same numbers too.
    AnalysisOptions four = options;
    four.threads = 4;
    // With a single condition, four threads can only split its refits; the intervals,
    // goodness-of-fit p and failure count must match the single-thread run.
    const ConditionResult shared = analyse(one, four).conditions[0];
    const ConditionResult unshared = analyse(one, single).conditions[0];
    QCOMPARE(shared.pseCi->low, unshared.pseCi->low);
    QCOMPARE(shared.pseCi->high, unshared.pseCi->high);
    QCOMPARE(shared.jndCi->low, unshared.jndCi->low);
    QCOMPARE(shared.pFit, unshared.pFit);
    QCOMPARE(shared.bootstrapFailures, unshared.bootstrapFailures);

    AnalysisOptions reseeded = options;
    reseeded.seed = 2;
    // A different seed must change the lower PSE bound, so the seed really reaches the refits.
    QVERIFY(analyse(one, reseeded).conditions[0].pseCi->low != alone.pseCi->low);
}

// Three observers saw one figure: mean, SD and the t interval of their illusions; a fourth
// whose answers have no maximum is counted but adds no illusion. A figure seen by one
// observer makes no group.
void TestAnalysis::groupsOfObservers()
{
    std::vector<Judgment> judgments;
    const Counts typical{10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0};
    addSeries(judgments, "abe", figure(0, 140), typical);                  // PSE 151.01…
    // Starting the same counts at 90 instead of 100 shifts every level, and so the PSE, by −10;
    // starting at 120 shifts it by +20.
    addSeries(judgments, "aoki", figure(0, 140), typical, 10, 90);         // 141.01…
    addSeries(judgments, "sato", figure(0, 140), typical, 10, 120);        // 171.01…
    // Counts(11, 10) is eleven levels of 10 of 10: all 大, no maximum, so no illusion.
    addSeries(judgments, "ueda", figure(0, 140), Counts(11, 10));          // all 大
    // A second figure seen only by abe; the test expects it to form no group.
    addSeries(judgments, "abe", figure(1, 140), typical);                  // one observer only
    const AnalysisResult result = analyse(judgments, quick());
    QCOMPARE(result.conditions.size(), std::size_t(5));
    QCOMPARE(result.groups.size(), std::size_t(1));
    const GroupResult& g = result.groups[0];
    QCOMPARE(g.figure, figure(0, 140));
    QCOMPARE(g.compHeight, 3);
    QCOMPARE(g.observers, 4);
    QCOMPARE(g.withoutIllusion, 1);
    // Illusions 11.0128…, 1.0128…, 31.0128…: mean 14.3461…, SD 15.2753 (sqrt(700/3)).
    const double mean = 151.012809522488 - 140 + 10.0 / 3;
    QVERIFY(std::fabs(*g.illusionMean - mean) < 1e-6);
    QVERIFY(std::fabs(*g.illusionSd - std::sqrt(700.0 / 3)) < 1e-6);
    // 4.30265272974946 is the two-sided 95 % t quantile with 2 degrees of freedom; the half-width
    // is t · SD / √3.
    const double half = 4.30265272974946 * std::sqrt(700.0 / 3) / std::sqrt(3.0);
    QVERIFY(std::fabs(g.illusionCi->low - (mean - half)) < 1e-6);
    QVERIFY(std::fabs(g.illusionCi->high - (mean + half)) < 1e-6);
    QCOMPARE(g.flags, std::vector<std::string>{});
}

void TestAnalysis::groupWithoutAnyIllusion()
{
    std::vector<Judgment> judgments;
    // Figure 0: one observer all 大, the other all 小. Neither has an illusion, so the test expects
    // no mean, SD or interval for this group.
    addSeries(judgments, "abe", figure(), Counts(11, 10));
    addSeries(judgments, "sato", figure(), Counts(11, 0));
    // Figure 1 has one observer with an illusion: a mean, but no SD or interval from a single
    // value.
    addSeries(judgments, "ueda", figure(1), {10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0});
    addSeries(judgments, "aoki", figure(1), Counts(11, 0));
    const AnalysisResult result = analyse(judgments, quick());
    // The test expects figure 0's group first and figure 1's second.
    QCOMPARE(result.groups.size(), std::size_t(2));
    QCOMPARE(result.groups[0].observers, 2);
    QCOMPARE(result.groups[0].withoutIllusion, 2);
    QVERIFY(!result.groups[0].illusionMean && !result.groups[0].illusionSd && !result.groups[0].illusionCi);
    QCOMPARE(result.groups[1].withoutIllusion, 1);
    QVERIFY(result.groups[1].illusionMean && !result.groups[1].illusionSd && !result.groups[1].illusionCi);
}

// Observers whose illusions are all the same (the same counts at the same levels): SD 0 and
// no interval of the mean, flagged, rather than an interval of width 0 that looks exact. One
// observer apart from the rest gives the spread back.
void TestAnalysis::groupWithoutSpread()
{
    const Counts typical{10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0};
    std::vector<Judgment> judgments;
    // Identical counts at identical levels give identical PSEs, so the SD is exactly 0.
    for (const char* observer : {"abe", "aoki", "sato"})
        addSeries(judgments, observer, figure(0, 140), typical);
    addSeries(judgments, "ueda", figure(0, 140), Counts(11, 10)); // no illusion: not in the mean
    addSeries(judgments, "abe", figure(1, 140), typical);
    // Shifting aoki's levels by −10 makes the two illusions differ by 10, which gives a positive
    // SD and an interval wider than 1.
    addSeries(judgments, "aoki", figure(1, 140), typical, 10, 90);
    const AnalysisResult result = analyse(judgments, quick());
    QCOMPARE(result.groups.size(), std::size_t(2));
    const GroupResult& same = result.groups[0];
    QCOMPARE(same.flags, std::vector<std::string>{std::string(flag::noSpread)});
    QCOMPARE(same.withoutIllusion, 1);
    QVERIFY(std::fabs(*same.illusionMean - (151.012809522488 - 140)) < 1e-6);
    QCOMPARE(*same.illusionSd, 0.0);
    QVERIFY(!same.illusionCi);
    const GroupResult& apart = result.groups[1];
    QCOMPARE(apart.flags, std::vector<std::string>{});
    QVERIFY(apart.illusionCi && apart.illusionCi->high - apart.illusionCi->low > 1);
}

// Random conditions, some with extreme lengths and few or odd answers: every number given
// is finite, a PSE inside the levels unless flagged, every missing slope explained by a
// flag, every interval and bracket in order.
void TestAnalysis::noWildNumbers()
{
    RandomStream random(2024);
    const std::int32_t extremes[] = {INT32_MIN, -1000000, -1, 0, 1, 2, 150, 151, 1000000, INT32_MAX};
    // Draws an integer in [0, n) from the stream's next value modulo n.
    auto below = [&random](int n) { return static_cast<int>(random.next() % static_cast<std::uint64_t>(n)); };
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<Judgment> judgments;
        const int levels = 1 + below(12);
        // In one trial of four, both bar lengths and line lengths come from the extremes table, so
        // levels can repeat and merge or reach the int32 limits.
        const bool extreme = below(4) == 0;
        const double pse = 100 + below(101), jnd = 0.5 + below(40);
        // Mode 0 follows the curve, mode 1 answers by coin toss, and mode 2 inverts the curve's
        // answer.
        const int mode = below(3); // from a curve, at random, or reversed
        for (int level = 0; level < levels; ++level) {
            const std::int32_t length = extreme ? extremes[below(10)] : 100 + 10 * level;
            const int n = 1 + below(20);
            for (int j = 0; j < n; ++j) {
                Judgment judgment;
                judgment.figure = figure(below(4), extreme ? extremes[below(10)] : 150);
                judgment.figure.kind = 0;
                judgment.compLength = length;
                // A decreasing logistic with slope ln 3 / jnd: p = 1/2 at the PSE, and at pse +
                // jnd p = 1/(1 + 3) = 0.25.
                const double p = 1 / (1 + std::exp(std::log(3.0) / jnd * (length - pse)));
                judgment.longer = mode == 1 ? below(2) == 0 : (random.uniform() < p) != (mode == 2);
                judgments.push_back(judgment);
            }
        }
        AnalysisOptions options = quick(20);
        options.model = trial % 2 ? PsychometricModel::Normal : PsychometricModel::Logistic;
        // The lapse rate is fitted every third trial. Firth's method is used only on trials
        // without it where trial % 4 == 1. Each trial has its own seed.
        options.lapse = trial % 3 == 0;
        if (!options.lapse && trial % 4 == 1)
            options.method = FitMethod::Firth;
        options.seed = static_cast<std::uint64_t>(trial);
        const AnalysisResult analysed = analyse(judgments, options);
        for (const ConditionResult& c : analysed.conditions) {
            const QByteArray where = "trial " + QByteArray::number(trial);
            for (const std::optional<double>& v : {c.intercept, c.slope, c.lapse, c.pse, c.jnd, c.illusion,
                                                   c.illusionPercent, c.deviance, c.pFit})
                QVERIFY2(!v || std::isfinite(*v), where);
            // A condition without a slope must carry at least one flag explaining why, and a PSE
            // is given only with a slope.
            QVERIFY2(c.slope || !c.flags.empty(), where);
            QVERIFY2(!c.pse || c.slope, where);
            const bool flaggedOutside = std::count(c.flags.begin(), c.flags.end(), "pse_outside_levels") == 1;
            // A PSE outside the range of levels is allowed only together with the
            // pse_outside_levels flag, counted once.
            if (c.pse && !flaggedOutside)
                QVERIFY2(*c.pse >= c.levels.front().compLength && *c.pse <= c.levels.back().compLength, where);
            for (const std::optional<Interval>& i : {c.pseCi, c.jndCi})
                QVERIFY2(!i || (std::isfinite(i->low) && i->low <= i->high), where);
            if (c.pseBracket && c.pseBracket->low && c.pseBracket->high)
                QVERIFY2(*c.pseBracket->low <= *c.pseBracket->high, where);
            // Failures cannot exceed the 20 refits asked for in quick(20).
            QVERIFY2(c.df >= 0 && c.bootstrapFailures >= 0 && c.bootstrapFailures <= 20, where);
            if (c.lapse)
                QVERIFY2(*c.lapse >= 0 && *c.lapse <= 0.06, where);
        }
    }
}

// Gives the test a main without a GUI application. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAnalysis)
#include "test_analysis.moc"
