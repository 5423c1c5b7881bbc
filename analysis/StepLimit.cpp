#include "analysis/StepLimit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/PortableMath.h"

namespace {

constexpr double noLevel = std::numeric_limits<double>::quiet_NaN();

// a ln p, 0 where a is 0 (a stray count of 0 at λ = 0 costs nothing).
double xLogP(double a, double p)
{
    return a == 0 ? 0 : a * portable::log(p);
}

// One place of the step, falling ("大" below): the levels before `first` on the "大" side,
// those after `last` on the "小" side, and a level between (first == last) whose proportion
// is free within [λ, 1 − λ].
struct Place {
    double strays = 0; // "小" below the step and "大" above it
    double sides = 0;  // judgments on the two sides
    const BinomialLevel* middle = nullptr;
};

// The log-likelihood of a place at λ.
double logLikelihoodAt(const Place& place, double lapse)
{
    double sum = xLogP(place.strays, lapse) + xLogP(place.sides - place.strays, 1 - lapse);
    if (place.middle != nullptr) {
        const double n = place.middle->n, k = place.middle->k;
        const double p = std::clamp(k / n, lapse, 1 - lapse);
        sum += xLogP(k, p) + xLogP(n - k, 1 - p);
    }
    return sum;
}

// The best λ of a place: the strays' share of the sides, unless that pushes the middle
// level's proportion out of [λ, 1 − λ]; then the log-likelihood, concave in λ, is searched.
double bestLapse(const Place& place)
{
    const double share = place.sides > 0 ? std::min(maxLapse, place.strays / place.sides) : 0;
    if (place.middle == nullptr)
        return share;
    const double m = static_cast<double>(place.middle->k) / place.middle->n;
    if (share <= std::min(m, 1 - m))
        return share;
    constexpr double invPhi = 0.61803398874989484820;
    double lo = 0, hi = share;
    double x1 = hi - invPhi * (hi - lo), x2 = lo + invPhi * (hi - lo);
    double f1 = logLikelihoodAt(place, x1), f2 = logLikelihoodAt(place, x2);
    while (hi - lo > 1e-12) {
        if (f1 < f2) {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + invPhi * (hi - lo);
            f2 = logLikelihoodAt(place, x2);
        } else {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - invPhi * (hi - lo);
            f1 = logLikelihoodAt(place, x1);
        }
    }
    return 0.5 * (lo + hi);
}

} // namespace

StepLimit bestStepLimit(std::span<const BinomialLevel> levels)
{
    std::vector<BinomialLevel> sorted;
    for (const BinomialLevel& level : levels)
        if (level.n > 0)
            sorted.push_back(level);
    std::sort(sorted.begin(), sorted.end(), [](const BinomialLevel& a, const BinomialLevel& b) { return a.x < b.x; });
    const std::size_t count = sorted.size();

    StepLimit best;
    best.logLikelihood = -std::numeric_limits<double>::infinity();
    // Steps between levels all have every judgment on a side, and the fewer strays the
    // likelier: only one with fewer strays than any before can do better.
    double fewestStrays = std::numeric_limits<double>::infinity();
    for (const bool rising : {false, true}) {
        // "大" on the low side when falling: a stray is a "小" there and a "大" on the high side.
        auto straysBelow = [rising](const BinomialLevel& l) { return rising ? l.k : l.n - l.k; };
        auto straysAbove = [rising](const BinomialLevel& l) { return rising ? l.n - l.k : l.k; };
        // Places in order: between levels i − 1 and i (i = 1 … count − 1), then on level i.
        // A step between two levels is preferred to one on a level that explains as much.
        for (int onLevel = 0; onLevel <= 1; ++onLevel) {
            for (std::size_t i = onLevel ? 0 : 1; i < count; ++i) {
                // A step on a level of one answer only is a step beside it.
                if (onLevel && (sorted[i].k == 0 || sorted[i].k == sorted[i].n))
                    continue;
                Place place;
                for (std::size_t j = 0; j < count; ++j) {
                    if (onLevel && j == i) {
                        place.middle = &sorted[j];
                        continue;
                    }
                    place.sides += sorted[j].n;
                    place.strays += j < i ? straysBelow(sorted[j]) : straysAbove(sorted[j]);
                }
                if (!onLevel) {
                    if (place.strays >= fewestStrays)
                        continue;
                    fewestStrays = place.strays;
                }
                const double lapse = bestLapse(place);
                const double logLikelihood = logLikelihoodAt(place, lapse);
                if (!(logLikelihood > best.logLikelihood + 1e-12 * (1 + std::fabs(logLikelihood))))
                    continue;
                best.logLikelihood = logLikelihood;
                best.lapse = lapse;
                best.rising = rising;
                const double below = i > 0 ? sorted[i - 1].x : noLevel;
                if (!onLevel) {
                    best.low = below;
                    best.high = sorted[i].x;
                    continue;
                }
                const double above = i + 1 < count ? sorted[i + 1].x : noLevel;
                const long twice = 2L * sorted[i].k;
                // Falling, a "大" majority puts the 50 % point above the level; rising, below.
                const bool pointAbove = rising ? twice < sorted[i].n : twice > sorted[i].n;
                const bool half = twice == sorted[i].n;
                best.low = half || pointAbove ? sorted[i].x : below;
                best.high = half || !pointAbove ? sorted[i].x : above;
            }
        }
    }
    return best;
}
