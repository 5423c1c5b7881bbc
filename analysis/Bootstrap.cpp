#include "analysis/Bootstrap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/LinkFunction.h"
#include "analysis/Parallel.h"
#include "analysis/RandomStream.h"

namespace {

// Below this a thread costs more to start than its share of the refits saves.
constexpr int minimumSamplesPerThread = 100;

} // namespace

double sortedQuantile(std::span<const double> sorted, double probability)
{
    const double h = (sorted.size() - 1) * probability;
    const auto below = static_cast<std::size_t>(std::floor(h));
    if (below + 1 >= sorted.size())
        return sorted.back();
    return sorted[below] + (h - below) * (sorted[below + 1] - sorted[below]);
}

BootstrapSummary bootstrapFit(std::span<const BinomialLevel> levels, const PsychometricFit& fit,
                              const FitSettings& settings, int samples, std::uint64_t seed, int threads,
                              const std::atomic<bool>* cancelled)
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

    // Every sample's counts first, in the stream's one order; then the refits, which are
    // independent, on the threads; then the tally in the samples' order.
    RandomStream random(seed);
    const std::size_t levelCount = levels.size();
    std::vector<int> drawn(static_cast<std::size_t>(samples) * levelCount);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        drawn[i] = samplers[i % levelCount].draw(random);

    struct Refit {
        bool usable = false;
        double pse = 0, slope = 0, deviance = 0;
    };
    std::vector<Refit> refits(static_cast<std::size_t>(samples));
    const int workers = std::clamp(threads, 1, std::max(1, samples / minimumSamplesPerThread));
    forEachInParallel(static_cast<std::size_t>(workers), workers, [&](std::size_t worker) {
        PsychometricRefitter refitter(levels, settings, fit);
        const std::size_t from = refits.size() * worker / workers;
        const std::size_t to = refits.size() * (worker + 1) / workers;
        for (std::size_t i = from; i < to; ++i) {
            if (cancelled && cancelled->load(std::memory_order_relaxed))
                return;
            const PsychometricFit refit = refitter.refit(std::span<const int>(drawn).subspan(i * levelCount, levelCount));
            refits[i] = {refit.converged && !refit.flat, refit.pse, refit.slope, refit.deviance};
        }
    });

    std::vector<double> pses, jnds;
    pses.reserve(samples);
    jnds.reserve(samples);
    int atLeastAsBad = 0;
    const double quartile = quartileDistance(settings.model);
    for (const Refit& refit : refits) {
        if (!refit.usable) {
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
