/*
 * Tallies the judgments into conditions keyed by observer (empty when pooled), figure and bar
 * height, with one LevelTally per comparison length. It then analyses the conditions in parallel,
 * each seeded from its own key, so its numbers do not depend on the thread count or on the other
 * conditions. analyseLevels either flags a degenerate condition and brackets the 50 % point from
 * the raw counts, or fits, fills PSE, JND and illusion, and bootstraps. Unpooled conditions that
 * share a stimulus are then combined into group means with t intervals.
 */
#include "analysis/Analysis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "analysis/Bootstrap.h"
#include "analysis/Flags.h"
#include "analysis/Parallel.h"
#include "analysis/LinkFunction.h"
#include "analysis/PsychometricFit.h"
#include "analysis/RandomStream.h"
#include "analysis/StudentT.h"
#include "runtime/Exceptions.h"

namespace {

// A condition's own stream of random numbers, from the seed and the condition alone, so
// that its intervals do not change when other files join the analysis.
std::uint64_t conditionSeed(std::uint64_t seed, const ConditionKey& key)
{
    std::uint64_t hash = 0xCBF29CE484222325ull; // FNV-1a
    auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001B3ull;
    };
    for (char c : key.observer)
        mix(static_cast<unsigned char>(c));
    const FigureValues& f = key.figure;
    // Each value enters as four bytes, lowest first, taken arithmetically, so the hash is the same
    // on any byte order.
    for (std::int32_t value : {f.kind, f.lineLength, f.lineWidth, f.frameGray, f.fillGray, f.frameWidth, f.finWidth,
                               f.finGray, f.finLength, f.finAngle, f.pairGap, key.compHeight})
        for (int shift = 0; shift < 32; shift += 8)
            mix(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> shift));
    // The same key with another seed gives another stream; the same seed and key always give the
    // same one.
    std::uint64_t state = seed ^ hash;
    return splitmix64(state);
}

void addFlag(ConditionResult& result, std::string_view word)
{
    result.flags.emplace_back(word);
}

// Where the 50 % point must lie when the counts rise or fall monotonically (all the same,
// one level, separated): between the last level on the "大" side of one half and the first
// on the other. Falling unless the separation shows the answers rising.
Bracket bracketFromCounts(const std::vector<LevelTally>& levels, bool rising)
{
    Bracket bracket;
    for (const LevelTally& level : levels) {
        // Exactly half counts both ways: n = 6, longer = 3 gives twice = 6, both atLeastHalf and
        // atMostHalf.
        const long twice = 2L * level.longer; // compared with n: the proportion against 1/2
        const bool atLeastHalf = twice >= level.n, atMostHalf = twice <= level.n;
        // Falling example: 90 px at 5 of 5 "大" and 100 px at 0 of 5 give low = 90 and high = 100;
        // rising swaps the tests. An end no level meets stays empty.
        if (rising ? atMostHalf : atLeastHalf)
            bracket.low = level.compLength; // the last such level
        if ((rising ? atLeastHalf : atMostHalf) && !bracket.high)
            bracket.high = level.compLength; // the first such level
    }
    return bracket;
}

std::string_view degeneracyFlag(Degeneracy degeneracy)
{
    switch (degeneracy) {
    case Degeneracy::AllLonger: return flag::allLonger;
    case Degeneracy::AllShorter: return flag::allShorter;
    case Degeneracy::SingleLevel: return flag::singleLevel;
    case Degeneracy::CompleteSeparation: return flag::completeSeparation;
    case Degeneracy::QuasiSeparation: return flag::quasiSeparation;
    case Degeneracy::None: break;
    }
    // Degeneracy::None falls through to fitFailed.
    return flag::fitFailed;
}

void analyseLevels(ConditionResult& result, const AnalysisOptions& options, std::uint64_t seed,
                   int bootstrapThreads)
{
    std::vector<BinomialLevel> data;
    for (const LevelTally& level : result.levels) {
        data.push_back({static_cast<double>(level.compLength), level.n, level.longer});
        result.judgments += level.n;
    }
    const int parameters = options.lapse ? 3 : 2;
    // Seven levels with a lapse rate give df = 4; fewer levels than parameters give 0, never a
    // negative count.
    result.df = std::max(0, static_cast<int>(result.levels.size()) - parameters);

    const LevelShape shape = classifyLevels(data);
    // Firth's fit exists for separated counts too; answers all of one kind, or all at one
    // length, still say nothing of where the 50 % point lies.
    const bool firthFits = options.method == FitMethod::Firth && (shape.degeneracy == Degeneracy::CompleteSeparation ||
                                                                  shape.degeneracy == Degeneracy::QuasiSeparation);
    // Here slope, PSE, JND and illusion stay empty; only flags and the bracket are set.
    if (shape.degeneracy != Degeneracy::None && !firthFits) {
        addFlag(result, degeneracyFlag(shape.degeneracy));
        if (shape.rising)
            addFlag(result, flag::reversed);
        result.pseBracket = bracketFromCounts(result.levels, shape.rising);
        return;
    }

    const FitSettings settings{options.model, options.lapse, options.method};
    const PsychometricFit fit = fitPsychometric(data, settings);
    if (!fit.converged) {
        // A step is what fitPsychometric reports instead of a maximum; a NaN step end leaves that
        // side of the bracket open.
        if (fit.step) {
            addFlag(result, flag::noMaximum);
            if (fit.stepRising)
                addFlag(result, flag::reversed);
            Bracket bracket;
            if (!std::isnan(fit.stepLow))
                bracket.low = fit.stepLow;
            if (!std::isnan(fit.stepHigh))
                bracket.high = fit.stepHigh;
            result.pseBracket = bracket;
        } else {
            addFlag(result, flag::fitFailed);
        }
        return;
    }
    result.intercept = fit.intercept;
    result.slope = fit.slope;
    if (options.lapse) {
        result.lapse = fit.lapse;
        // Within 1e-6 of maxLapse counts as reaching it.
        if (fit.lapse >= maxLapse - 1e-6)
            addFlag(result, flag::lapseAtLimit);
    }
    result.deviance = fit.deviance;
    // A flat fit keeps intercept, slope and deviance but has no PSE, JND, illusion or bootstrap.
    if (fit.flat) {
        addFlag(result, flag::flat);
        return;
    }
    // A positive slope means "大" grows more likely as the bar lengthens.
    if (fit.slope > 0)
        addFlag(result, flag::reversed);
    result.pse = fit.pse;
    // The levels come from a map keyed by length, so front and back are the shortest and longest
    // bars.
    if (fit.pse < result.levels.front().compLength || fit.pse > result.levels.back().compLength)
        addFlag(result, flag::pseOutsideLevels);
    // Logistic example: slope −0.2 gives JND = ln 3 / 0.2 ≈ 5.49 px.
    result.jnd = quartileDistance(options.model) / std::fabs(fit.slope);
    const std::int32_t lineLength = result.key.figure.lineLength;
    // PSE 112 with lineLength 100 gives an illusion of 12 px and 12 %.
    result.illusion = fit.pse - lineLength;
    if (lineLength != 0)
        result.illusionPercent = 100 * *result.illusion / lineLength;

    if (options.bootstrapSamples <= 0)
        return;
    const BootstrapSummary boot =
        bootstrapFit(data, fit, settings, options.bootstrapSamples, seed, bootstrapThreads, options.cancelled);
    // Checked before any bootstrap field is written, so a cancelled summary never reaches the
    // result.
    if (options.cancelled && options.cancelled->load())
        throw EAnalysisCancelled();
    result.bootstrapFailures = boot.failures;
    // bootstrapFit sets each high end together with its low end.
    if (boot.pseLow)
        result.pseCi = Interval{*boot.pseLow, *boot.pseHigh};
    if (boot.jndLow)
        result.jndCi = Interval{*boot.jndLow, *boot.jndHigh};
    result.pFit = boot.pFit;
    // Over 2.5 % failed: the missing refits could have made up a whole tail of the interval.
    if (boot.failures * 40 > boot.samples)
        addFlag(result, flag::bootstrapUnstable);
}

std::vector<GroupResult> groupObservers(const std::vector<ConditionResult>& conditions)
{
    // Keyed by stimulus alone, so each observer's condition for the same figure and height lands
    // in one list; the pointers stay valid as conditions is not changed here.
    std::map<std::pair<FigureValues, std::int32_t>, std::vector<const ConditionResult*>> byStimulus;
    for (const ConditionResult& c : conditions)
        byStimulus[{c.key.figure, c.key.compHeight}].push_back(&c);

    std::vector<GroupResult> groups;
    for (const auto& [stimulus, members] : byStimulus) {
        // A stimulus seen by one observer makes no group.
        if (members.size() < 2)
            continue;
        GroupResult group;
        group.figure = stimulus.first;
        group.compHeight = stimulus.second;
        group.observers = static_cast<int>(members.size());
        std::vector<double> illusions;
        for (const ConditionResult* c : members)
            if (c->illusion)
                illusions.push_back(*c->illusion);
        // Observers without an illusion are counted here and left out of the mean, SD and
        // interval.
        group.withoutIllusion = group.observers - static_cast<int>(illusions.size());
        const double m = static_cast<double>(illusions.size());
        if (!illusions.empty()) {
            double sum = 0;
            for (double x : illusions)
                sum += x;
            group.illusionMean = sum / m;
        }
        // True for zero or one illusion too; the size tests below keep those cases from being read
        // as no spread, and one illusion gives a mean with no SD.
        const bool allEqual = std::adjacent_find(illusions.begin(), illusions.end(), std::not_equal_to<>()) ==
                              illusions.end();
        if (illusions.size() >= 2 && allEqual) {
            // An interval of width 0 would read as an exact mean: the observers show no spread
            // to measure it by.
            group.illusionSd = 0.0;
            group.flags.emplace_back(flag::noSpread);
        } else if (illusions.size() >= 2) {
            double squares = 0;
            for (double x : illusions)
                squares += (x - *group.illusionMean) * (x - *group.illusionMean);
            group.illusionSd = std::sqrt(squares / (m - 1));
            // Example: m = 5 and SD 4 give t(0.975, 4) ≈ 2.776 and half ≈ 2.776 · 4 / √5 ≈ 4.97.
            const double half = studentTQuantile(0.975, m - 1) * *group.illusionSd / std::sqrt(m);
            group.illusionCi = Interval{*group.illusionMean - half, *group.illusionMean + half};
        }
        groups.push_back(group);
    }
    return groups;
}

} // namespace

AnalysisResult analyse(const std::vector<Judgment>& judgments, const AnalysisOptions& options)
{
    // Checked before any tally, since Firth's fit has no lapse rate.
    if (options.lapse && options.method == FitMethod::Firth)
        throw Exception("Firth の方法では誤反応率を推定できません");
    std::map<ConditionKey, std::map<std::int32_t, LevelTally>> counts;
    for (const Judgment& j : judgments) {
        // Pooling empties the observer, merging every observer's judgments at the same figure and
        // height.
        const ConditionKey key{options.pool ? std::string() : j.observer, j.figure, j.compHeight};
        // The inner map orders lengths, so levels come out rising, as ConditionResult requires.
        LevelTally& level = counts[key][j.compLength];
        level.compLength = j.compLength;
        ++level.n;
        level.longer += j.longer ? 1 : 0;
    }

    AnalysisResult result;
    // Conditions follow the map's key order, so the output order does not depend on the order of
    // the judgments.
    result.conditions.reserve(counts.size());
    for (const auto& [key, levels] : counts) {
        ConditionResult& condition = result.conditions.emplace_back();
        condition.key = key;
        condition.model = options.model;
        condition.method = options.method;
        for (const auto& [length, level] : levels)
            condition.levels.push_back(level);
    }
    // Conditions at once; threads the conditions leave idle share each one's bootstrap.
    // The numbers depend on neither.
    const int threads = resolvedThreads(options.threads);
    const int conditionCount = static_cast<int>(std::max<std::size_t>(result.conditions.size(), 1));
    // Example: 8 threads over 3 conditions give each bootstrap 2 threads; over 20 conditions, 1.
    // conditionCount is at least 1 so an empty input never divides by zero.
    const int bootstrapThreads = std::max(1, threads / conditionCount);
    forEachInParallel(result.conditions.size(), threads, [&](std::size_t i) {
        if (options.cancelled && options.cancelled->load())
            throw EAnalysisCancelled();
        ConditionResult& condition = result.conditions[i];
        // Each task writes only its own element, so the tasks share no mutable state.
        analyseLevels(condition, options, conditionSeed(options.seed, condition.key), bootstrapThreads);
    });
    // Pooled conditions all have an empty observer, so there is nothing to group across observers.
    if (!options.pool)
        result.groups = groupObservers(result.conditions);
    return result;
}

std::size_t countConditions(const std::vector<Judgment>& judgments, bool pool)
{
    // The same key as analyse builds, so the count equals the number of conditions it would
    // return.
    std::set<ConditionKey> keys;
    for (const Judgment& j : judgments)
        keys.insert(ConditionKey{pool ? std::string() : j.observer, j.figure, j.compHeight});
    return keys.size();
}
