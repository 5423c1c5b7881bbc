// Simulated steep observers, too many for the test command (tens of seconds): run by hand,
//
//     cmake --build build --target check_steep_observers && build/tests/analysis/check_steep_observers
//
// It prints its counts and exits with 1 where a check fails; `lapse` or `coverage` runs one
// part alone.
//
// 200 observers with real lapses (11 levels × 10 judgments, JND 1.5–4 px, lapse rate 0–0.04),
// each model on its own data: every lapse fit either beats the steepest slope's profile of
// the likelihood (a maximum) or equals it (no maximum: the step's supremum); none fails.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/Analysis.h"
#include "LikelihoodProfile.h"
#include "analysis/LinkFunction.h"
#include "analysis/PsychometricFit.h"
#include "analysis/RandomStream.h"

namespace {

const char* nameOf(PsychometricModel model)
{
    return model == PsychometricModel::Logistic ? "logistic" : "normal";
}

// Counts at 100, 110, … 200 drawn from λ + (1 − 2λ) F(slope (x − pse)), 10 at each.
std::vector<BinomialLevel> simulate(RandomStream& random, PsychometricModel model, double pse, double jnd,
                                    double lapse)
{
    const double slope = -quartileDistance(model) / jnd;
    std::vector<BinomialLevel> levels;
    for (int i = 0; i <= 10; ++i) {
        const double x = 100 + 10 * i;
        const LinkPoint f = evaluateLink(model, slope * (x - pse));
        const BinomialSampler sampler(10, lapse + (1 - 2 * lapse) * f.value, lapse + (1 - 2 * lapse) * f.complement);
        levels.push_back({x, 10, sampler.draw(random)});
    }
    return levels;
}

bool lapseOnSteepObservers()
{
    bool ok = true;
    for (PsychometricModel model : {PsychometricModel::Logistic, PsychometricModel::Normal}) {
        RandomStream random(model == PsychometricModel::Logistic ? 23 : 24);
        int separated = 0, maxima = 0, steps = 0, failed = 0, wrong = 0;
        for (int observer = 0; observer < 200; ++observer) {
            const double pse = 130 + 40 * random.uniform(), jnd = 1.5 + 2.5 * random.uniform();
            const double lapse = 0.04 * random.uniform();
            const std::vector<BinomialLevel> levels = simulate(random, model, pse, jnd, lapse);
            if (classifyLevels(levels).degeneracy != Degeneracy::None) {
                ++separated;
                continue;
            }
            const PsychometricFit fit = fitPsychometric(levels, {model, true});
            const double steepest = std::max(profileAtSlope(levels, model, -1e4), profileAtSlope(levels, model, 1e4));
            bool right = true;
            if (fit.converged) {
                ++maxima;
                right = fit.logLikelihood > steepest + 1e-9 && std::isfinite(fit.slope);
            } else if (fit.step) {
                ++steps;
                right = std::fabs(fit.logLikelihood - steepest) < 1e-6 && !(fit.stepLow > fit.stepHigh);
            } else {
                ++failed;
            }
            if (!right) {
                ++wrong;
                std::printf("  %s observer %d: ln L %.12g, steepest profile %.12g\n", nameOf(model), observer,
                            fit.logLikelihood, steepest);
            }
        }
        std::printf("--lapse, %s, 200 steep observers: %d separated (no fit needed), %d with a maximum, "
                    "%d no_maximum, %d fit_failed, %d against the profile\n",
                    nameOf(model), separated, maxima, steps, failed, wrong);
        ok = ok && failed == 0 && wrong == 0;
    }
    return ok;
}

// The coverage of the 95 % bootstrap intervals of PSE and JND (2,000 refits each) on 1,000
// (or as many as asked for) steep observers without lapses (11 levels × 10, JND 2–7 px, PSE 130–170 px), for the plain
// and Firth's fit: the share of intervals that hold the true value, with its standard error.
// Conditions without an interval (separated counts under the plain fit) are counted apart.
void coverage(PsychometricModel model, int observers)
{
    RandomStream random(model == PsychometricModel::Logistic ? 2026 : 2027);
    std::vector<Judgment> judgments;
    std::vector<double> truePse, trueJnd;
    for (int o = 0; o < observers; ++o) {
        const double pse = 130 + 40 * random.uniform(), jnd = 2 + 5 * random.uniform();
        truePse.push_back(pse);
        trueJnd.push_back(jnd);
        for (const BinomialLevel& level : simulate(random, model, pse, jnd, 0))
            for (int j = 0; j < level.n; ++j) {
                Judgment judgment;
                judgment.observer = std::to_string(100000 + o); // in order by name
                judgment.figure.lineLength = 150;
                judgment.compLength = static_cast<std::int32_t>(level.x);
                judgment.longer = j < level.k;
                judgments.push_back(judgment);
            }
    }
    for (FitMethod method : {FitMethod::MaximumLikelihood, FitMethod::Firth}) {
        AnalysisOptions options;
        options.model = model;
        options.method = method;
        const AnalysisResult result = analyse(judgments, options);
        int withInterval = 0, pseIn = 0, jndIn = 0, unstable = 0;
        for (int o = 0; o < observers; ++o) {
            const ConditionResult& c = result.conditions[static_cast<std::size_t>(o)];
            unstable += std::count(c.flags.begin(), c.flags.end(), "bootstrap_unstable") > 0;
            if (!c.pseCi || !c.jndCi)
                continue;
            ++withInterval;
            pseIn += c.pseCi->low <= truePse[o] && truePse[o] <= c.pseCi->high;
            jndIn += c.jndCi->low <= trueJnd[o] && trueJnd[o] <= c.jndCi->high;
        }
        auto share = [withInterval](int k) {
            const double p = static_cast<double>(k) / withInterval;
            return std::pair{p, std::sqrt(p * (1 - p) / withInterval)};
        };
        const auto [pse, pseSe] = share(pseIn);
        const auto [jnd, jndSe] = share(jndIn);
        std::printf("coverage, %s, %s: %d of %d observers with intervals, %d bootstrap_unstable; "
                    "PSE %.3f ± %.3f, JND %.3f ± %.3f\n",
                    nameOf(model), method == FitMethod::Firth ? "firth" : "ml", withInterval, observers, unstable,
                    pse, pseSe, jnd, jndSe);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // "lapse" or "coverage" alone (then perhaps the number of observers, 1,000 by default);
    // both by default.
    const std::string only = argc > 1 ? argv[1] : "";
    const int observers = argc > 2 ? std::stoi(argv[2]) : 1000;
    bool ok = true;
    if (only.empty() || only == "lapse")
        ok = lapseOnSteepObservers();
    if (only.empty() || only == "coverage")
        for (PsychometricModel model : {PsychometricModel::Logistic, PsychometricModel::Normal})
            coverage(model, observers);
    return ok ? 0 : 1;
}
