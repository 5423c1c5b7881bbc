// Simulated steep observers, too many for the test command (tens of seconds): run by hand,
//
//     cmake --build build --target check_steep_observers && build/tests/analysis/check_steep_observers
//
// It prints its counts and exits with 1 where a check fails.
//
// 200 observers with real lapses (11 levels × 10 judgments, JND 1.5–4 px, lapse rate 0–0.04),
// each model on its own data: every lapse fit either beats the steepest slope's profile of
// the likelihood (a maximum) or equals it (no maximum: the step's supremum); none fails.
#include <cmath>
#include <cstdio>
#include <vector>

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

} // namespace

int main()
{
    const bool ok = lapseOnSteepObservers();
    return ok ? 0 : 1;
}
