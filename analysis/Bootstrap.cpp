#include "analysis/Bootstrap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/LinkFunction.h"
#include "analysis/RandomStream.h"

double sortedQuantile(std::span<const double> sorted, double probability)
{
    const double h = (sorted.size() - 1) * probability;
    const auto below = static_cast<std::size_t>(std::floor(h));
    if (below + 1 >= sorted.size())
        return sorted.back();
    return sorted[below] + (h - below) * (sorted[below + 1] - sorted[below]);
}

BootstrapSummary bootstrapFit(std::span<const BinomialLevel> levels, const PsychometricFit& fit,
                              const FitSettings& settings, int samples, std::uint64_t seed)
{
    BootstrapSummary summary;
    summary.samples = samples;
    if (samples <= 0 || !fit.converged)
        return summary;

    std::vector<BinomialSampler> samplers;
    samplers.reserve(levels.size());
    for (const BinomialLevel& level : levels) {
        const Probability at = predictedProbability(fit, settings.model, level.x);
        samplers.emplace_back(level.n, at.p, at.q);
    }

    RandomStream random(seed);
    PsychometricRefitter refitter(levels, settings, fit);
    std::vector<int> drawn(levels.size());
    std::vector<double> pses, jnds;
    pses.reserve(samples);
    jnds.reserve(samples);
    int atLeastAsBad = 0;
    const double quartile = quartileDistance(settings.model);
    for (int i = 0; i < samples; ++i) {
        for (std::size_t l = 0; l < drawn.size(); ++l)
            drawn[l] = samplers[l].draw(random);
        const PsychometricFit refit = refitter.refit(drawn);
        if (!refit.converged || refit.flat) {
            ++summary.failures;
            continue;
        }
        pses.push_back(refit.pse);
        jnds.push_back(quartile / std::fabs(refit.slope));
        // Counts like the observed ones give the same deviance, up to the rounding of a
        // different path to the maximum: such a tie counts as at least as large.
        if (refit.deviance >= fit.deviance - 1e-9 * (1 + fit.deviance))
            ++atLeastAsBad;
    }
    if (pses.empty())
        return summary;
    std::sort(pses.begin(), pses.end());
    std::sort(jnds.begin(), jnds.end());
    summary.pseLow = sortedQuantile(pses, 0.025);
    summary.pseHigh = sortedQuantile(pses, 0.975);
    summary.jndLow = sortedQuantile(jnds, 0.025);
    summary.jndHigh = sortedQuantile(jnds, 0.975);
    summary.pFit = (1.0 + atLeastAsBad) / (1.0 + static_cast<double>(pses.size()));
    return summary;
}
