#pragma once
// The maximum-likelihood fit of P("大" | x) = λ + (1 − 2λ) F(b0 + b1 x) to counts at levels
// x, by Newton's method (Fisher scoring where a lapse rate is fitted) with step halving on
// centred and scaled x; and the check, before any iteration, whether the counts have a
// maximum at all. The levels are real numbers, so that any dose–response data can be
// fitted the same way.
#include <memory>
#include <span>

#include "analysis/PsychometricModel.h"

// k of n answers "大" (successes) at x.
struct BinomialLevel {
    double x = 0;
    int n = 0;
    int k = 0;
};

// Why the slope has no finite maximum-likelihood value, judged from the counts alone.
enum class Degeneracy {
    None,
    AllLonger,          // every answer "大"
    AllShorter,         // every answer "小"
    SingleLevel,        // answers of both kinds, all at one x
    CompleteSeparation, // a threshold parts the levels into all "大" and all "小"
    QuasiSeparation,    // the same, with one mixed level at the threshold
};

struct LevelShape {
    Degeneracy degeneracy = Degeneracy::None;
    bool rising = false; // separated the reversed way: "大" at the larger x
};

// With one predictor and an intercept the likelihood has no maximum exactly when the
// levels with a "大" and the levels with a "小" can be split by a threshold (touching at
// one level at most): no search needed.
LevelShape classifyLevels(std::span<const BinomialLevel> levels);

// The plain maximum of the likelihood (R's glm), or Firth's bias-reduced maximum of the
// likelihood penalised by Jeffreys' prior, which exists also for separated counts
// (FirthFit.h; no lapse rate).
enum class FitMethod { MaximumLikelihood, Firth };

struct FitSettings {
    PsychometricModel model = PsychometricModel::Logistic;
    bool lapse = false; // fit a symmetric lapse rate in [0, maxLapse]
    FitMethod method = FitMethod::MaximumLikelihood;
};

constexpr double maxLapse = 0.06;

struct PsychometricFit {
    // A maximum was found. When false nothing below is an estimate: either the counts are
    // degenerate (classifyLevels), or `step` is set, or the iteration failed.
    bool converged = false;
    // The likelihood only approaches its supremum as the slope grows without bound,
    // although the counts are not separated (possible only with a lapse rate, which then
    // explains the stray answers): no finite curve does better than the best step
    // (StepLimit.h). `stepLow` and `stepHigh` are where the 50 % point must lie, from the
    // counts (NaN where no level lies on that side); `lapse` and `logLikelihood` are the
    // step's.
    bool step = false;
    double stepLow = 0;
    double stepHigh = 0;
    bool stepRising = false; // "大" above the step: the answers reversed
    // The maximum lies at slope 0 (to within 1e-8 over the levels' spread): the answers do
    // not change with x, and there is no 50 % point; `pse` is then NaN.
    bool flat = false;
    double intercept = 0; // b0
    double slope = 0;     // b1
    double lapse = 0;     // 0 unless fitted
    double pse = 0;       // −b0 / b1, computed on the scaled levels
    double logLikelihood = 0;
    double deviance = 0;  // against the saturated model
    int iterations = 0;
};

// Returns converged = false at once for degenerate counts (with Firth's method, only for
// counts at fewer than two levels). With a lapse rate and a start, the three parameters
// climb from the start together, and only where that fails is the rate profiled. `start`: a converged fit at the
// same levels to begin from (the bootstrap's refits); otherwise a start from the data.
PsychometricFit fitPsychometric(std::span<const BinomialLevel> levels, const FitSettings& settings,
                                const PsychometricFit* start = nullptr);

// Fits of changing counts at fixed levels and numbers of judgments, each begun from one
// converged fit: the bootstrap's refits. The levels' scaling and the curve at the start
// are computed once, so that a refit begins without evaluating the curve.
class PsychometricRefitter {
public:
    PsychometricRefitter(std::span<const BinomialLevel> levels, const FitSettings& settings,
                         const PsychometricFit& start);
    ~PsychometricRefitter();
    PsychometricRefitter(const PsychometricRefitter&) = delete;
    PsychometricRefitter& operator=(const PsychometricRefitter&) = delete;

    // The fit of the levels with these counts of "大", one per level; as fitPsychometric
    // with `start`, to rounding.
    PsychometricFit refit(std::span<const int> longer);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// P("大") at x under a fit, and 1 − P, each without loss near 0 and 1.
struct Probability {
    double p = 0;
    double q = 0;
};
Probability predictedProbability(const PsychometricFit& fit, PsychometricModel model, double x);
