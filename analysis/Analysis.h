#pragma once
// The illusion measured: the judgments grouped into conditions, a psychometric function
// fitted to each by maximum likelihood, the point of subjective equality (PSE) with its
// bootstrap interval, and the illusion across observers.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/PsychometricFit.h"
#include "analysis/PsychometricModel.h"
#include "results/Judgment.h"
#include "runtime/Exceptions.h"

struct AnalysisOptions {
    PsychometricModel model = PsychometricModel::Logistic;
    bool lapse = false;          // fit a symmetric lapse rate (0 … 0.06)
    FitMethod method = FitMethod::MaximumLikelihood; // or Firth's bias-reduced fit (no lapse rate)
    int bootstrapSamples = 2000; // 0: no intervals
    std::uint64_t seed = 1;      // the same numbers for the same seed
    bool pool = false;           // observers pooled into one condition
    int threads = 0;             // threads fitting conditions and bootstrap samples; 0: one per core
                                 // (the numbers never depend on it)
    // Set from another thread, the analysis ends at its next condition or bootstrap refit
    // with EAnalysisCancelled: the program no longer wants it (its window is closing).
    const std::atomic<bool>* cancelled = nullptr;
};

// An analysis ended early through AnalysisOptions::cancelled.
class EAnalysisCancelled : public Exception {
public:
    EAnalysisCancelled() : Exception("集計を中止しました") {}
};

// What makes judgments one condition: the observer (empty when pooled), the test figure
// and the bar's height. The bar's length is the level.
struct ConditionKey {
    std::string observer;
    FigureValues figure;
    std::int32_t compHeight = 0;

    friend bool operator==(const ConditionKey&, const ConditionKey&) = default;
    friend auto operator<=>(const ConditionKey&, const ConditionKey&) = default;
};

struct LevelTally {
    std::int32_t compLength = 0;
    int n = 0;      // judgments at this level
    int longer = 0; // of them "大"

    friend bool operator==(const LevelTally&, const LevelTally&) = default;
};

struct Interval {
    double low = 0;
    double high = 0;
};

// Where the 50 % point must lie when the slope is not determined; an open end is empty.
struct Bracket {
    std::optional<double> low;
    std::optional<double> high;
};

struct ConditionResult {
    ConditionKey key;
    std::vector<LevelTally> levels; // by rising compLength
    int judgments = 0;
    PsychometricModel model = PsychometricModel::Logistic;
    FitMethod method = FitMethod::MaximumLikelihood;

    // P("大" | x) = lapse + (1 - 2 lapse) F(intercept + slope x), where determined.
    std::optional<double> intercept;
    std::optional<double> slope;
    std::optional<double> lapse; // only when the lapse rate was fitted

    std::optional<double> pse;
    std::optional<Interval> pseCi;
    std::optional<Bracket> pseBracket;
    std::optional<double> jnd;
    std::optional<Interval> jndCi;
    std::optional<double> illusion;        // pse - lineLength, in pixels
    std::optional<double> illusionPercent; // of lineLength
    std::optional<double> deviance;
    int df = 0;
    std::optional<double> pFit; // bootstrap p-value of the deviance
    int bootstrapFailures = 0;
    std::vector<std::string> flags; // each a fixed word; the README lists them
};

// The illusion of one stimulus across the observers who saw it.
struct GroupResult {
    FigureValues figure;
    std::int32_t compHeight = 0;
    int observers = 0;         // observers who saw it
    int withoutIllusion = 0;   // of them, those whose illusion is not determined
    std::optional<double> illusionMean; // over the observers with an illusion
    std::optional<double> illusionSd;
    std::optional<Interval> illusionCi; // 95 % t interval of the mean
    std::vector<std::string> flags;     // each a fixed word (no_spread)
};

struct AnalysisResult {
    std::vector<ConditionResult> conditions; // by key
    std::vector<GroupResult> groups;
};

AnalysisResult analyse(const std::vector<Judgment>& judgments, const AnalysisOptions& options);

// How many conditions analyse() would make of these judgments, without fitting any.
std::size_t countConditions(const std::vector<Judgment>& judgments, bool pool);
