#pragma once
// The parametric bootstrap of a fit: new counts drawn at every level from the fitted
// probabilities, each refitted; percentile intervals of the PSE and the JND and the
// p-value of the deviance from the refits that have a maximum. Refits without one are
// counted, never dropped silently.
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>

#include "analysis/PsychometricFit.h"

struct BootstrapSummary {
    int samples = 0;
    int failures = 0; // samples whose counts have no maximum, or whose refit failed
    std::optional<double> pseLow, pseHigh; // 2.5 % and 97.5 % percentiles
    std::optional<double> jndLow, jndHigh;
    std::optional<double> pFit; // (1 + #{deviance* >= deviance}) / (1 + refits)
};

// `fit` must have converged. The same seed gives the same numbers, on any number of
// threads: the counts are drawn in one stream before the refits are shared out. Once
// `cancelled` is set the refits stop and the summary is of no use (the caller drops it).
BootstrapSummary bootstrapFit(std::span<const BinomialLevel> levels, const PsychometricFit& fit,
                              const FitSettings& settings, int samples, std::uint64_t seed,
                              int threads = 1, const std::atomic<bool>* cancelled = nullptr);

// The quantile of sorted values as R's default (type 7) computes it.
double sortedQuantile(std::span<const double> sorted, double probability);
