#pragma once
// The profile of the lapse model's likelihood at one slope, by plain search, for checking the
// fit from outside: it shares no code with it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/PsychometricFit.h"

// The golden-section search for the top of a function unimodal on [lo, hi].
template <typename F>
double goldenTop(F f, double lo, double hi, double& argTop)
{
    const double g = 0.61803398874989484820;
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo), f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 48; ++i) { // the interval shrinks below 1e-10 of its width
        if (f1 < f2) {
            lo = x1, x1 = x2, f1 = f2, x2 = lo + g * (hi - lo), f2 = f(x2);
        } else {
            hi = x2, x2 = x1, f2 = f1, x1 = hi - g * (hi - lo), f1 = f(x1);
        }
    }
    argTop = f1 > f2 ? x1 : x2;
    return std::max(f1, f2);
}

// The log-likelihood of the lapse model at one slope, maximised over the 50 % point and
// the lapse rate by plain search, sharing nothing with the fit: λ + (1 − 2λ) F(b1 (x − pse))
// is linear in λ, so the log-likelihood is concave in λ; the point is searched on a grid of
// half pixels and every level, then refined around the best and close to every level.
inline double profileAtSlope(const std::vector<BinomialLevel>& levels, PsychometricModel model, double slope)
{
    auto curve = [model](double eta) {
        return model == PsychometricModel::Logistic ? 1 / (1 + std::exp(-eta)) : 0.5 * std::erfc(-eta / std::sqrt(2.0));
    };
    auto atPoint = [&](double pse) {
        double ignored;
        return goldenTop(
            [&](double lapse) {
                double sum = 0;
                for (const BinomialLevel& l : levels) {
                    const double f = curve(slope * (l.x - pse)), g = curve(-slope * (l.x - pse));
                    if (l.k > 0)
                        sum += l.k * std::log(lapse + (1 - 2 * lapse) * f);
                    if (l.n - l.k > 0)
                        sum += (l.n - l.k) * std::log(lapse + (1 - 2 * lapse) * g);
                }
                return sum;
            },
            0, maxLapse, ignored);
    };
    // Steeper than 10 per level spacing, the likelihood is flat between levels: their
    // midpoints stand for the rest.
    std::vector<double> points{levels.front().x - 5, levels.back().x + 5};
    for (std::size_t i = 0; i + 1 < levels.size(); ++i)
        points.push_back(0.5 * (levels[i].x + levels[i + 1].x));
    for (double pse = levels.front().x - 5; std::fabs(slope) < 10 && pse <= levels.back().x + 5; pse += 0.5)
        points.push_back(pse);
    for (const BinomialLevel& l : levels)
        points.push_back(l.x);
    double best = -INFINITY, bestPoint = 0;
    for (double pse : points)
        if (const double value = atPoint(pse); value > best)
            best = value, bestPoint = pse;
    double ignored;
    best = std::max(best, goldenTop(atPoint, bestPoint - 0.5, bestPoint + 0.5, ignored));
    // A steep curve on a level: only a point within a few 1/|slope| of it sets that level's
    // proportion, which then rises or falls with it alone.
    const double window = std::min(0.5, 10 / std::fabs(slope));
    for (const BinomialLevel& l : levels)
        if (std::fabs(slope) >= 1)
        best = std::max(best, goldenTop(atPoint, l.x - window, l.x + window, ignored));
    return best;
}

