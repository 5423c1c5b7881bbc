#include "analysis/FirthFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "analysis/LinkFunction.h"
#include "analysis/PortableMath.h"

namespace {

// One evaluation on the scaled levels: the penalised log-likelihood, the information and
// the modified score (the score of the penalised likelihood).
struct Penalised {
    double value = -std::numeric_limits<double>::infinity(); // ln L + ½ ln det I
    double logLikelihood = 0;
    double i00 = 0, i01 = 0, i11 = 0;
    double u0 = 0, u1 = 0;
    bool finite = false;
};

Penalised evaluate(std::span<const BinomialLevel> levels, const std::vector<double>& z, PsychometricModel model,
                   double a0, double a1)
{
    Penalised p;
    struct Level {
        double score = 0, weight = 0, weightSlope = 0; // weightSlope: d ln w / d eta
    };
    std::vector<Level> at(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const BinomialLevel& level = levels[i];
        if (level.n <= 0)
            continue;
        const double eta = a0 + a1 * z[i];
        const LinkPoint f = evaluateLink(model, eta, true);
        const int k = level.k, m = level.n - level.k;
        if (k > 0)
            p.logLikelihood += k * f.logValue;
        if (m > 0)
            p.logLikelihood += m * f.logComplement;
        // w = n F'² / (F (1 − F)) = n (F'/F)(F'/(1 − F)), kept finite far out in the tails.
        Level& l = at[i];
        l.score = k * f.ratio - m * f.complementRatio;
        l.weight = level.n * f.ratio * f.complementRatio;
        l.weightSlope = model == PsychometricModel::Logistic
                            ? f.complement - f.value                          // (ln F(1 − F))' = 1 − 2F
                            : -2 * eta - f.ratio + f.complementRatio;          // (2 ln φ − ln Φ − ln (1 − Φ))'
        p.i00 += l.weight;
        p.i01 += l.weight * z[i];
        p.i11 += l.weight * z[i] * z[i];
    }
    const double det = p.i00 * p.i11 - p.i01 * p.i01;
    if (!(det > 0) || !std::isfinite(det) || !std::isfinite(p.logLikelihood))
        return p;
    p.finite = true;
    p.value = p.logLikelihood + 0.5 * portable::log(det);
    // The penalty's gradient: ½ Σ h_i (d ln w_i / d eta) x_i, h_i = w_i x_i' I⁻¹ x_i the leverage.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].n <= 0)
            continue;
        const Level& l = at[i];
        const double leverage = l.weight * (p.i11 - 2 * p.i01 * z[i] + p.i00 * z[i] * z[i]) / det;
        const double modified = l.score + 0.5 * leverage * l.weightSlope;
        p.u0 += modified;
        p.u1 += modified * z[i];
    }
    return p;
}

} // namespace

PsychometricFit fitFirth(std::span<const BinomialLevel> levels, PsychometricModel model, const PsychometricFit* start)
{
    PsychometricFit result;
    double total = 0, sum = 0, minX = std::numeric_limits<double>::infinity(), maxX = -minX;
    for (const BinomialLevel& level : levels)
        if (level.n > 0) {
            total += level.n;
            sum += level.n * level.x;
            minX = std::min(minX, level.x);
            maxX = std::max(maxX, level.x);
        }
    if (!(minX < maxX))
        return result;
    // Centred and scaled by the judgments' own mean and spread, as the plain fit; the
    // penalised maximum moves with such a change of units.
    const double centre = sum / total;
    double squares = 0;
    for (const BinomialLevel& level : levels)
        if (level.n > 0)
            squares += level.n * (level.x - centre) * (level.x - centre);
    const double scale = std::sqrt(squares / total);
    std::vector<double> z;
    for (const BinomialLevel& level : levels)
        z.push_back((level.x - centre) / scale);

    // Fisher scoring on the modified score (as brglm2 does), each step halved until the
    // penalised likelihood does not fall.
    double a0 = 0, a1 = 0;
    if (start != nullptr && start->converged) {
        a0 = start->intercept + start->slope * centre;
        a1 = start->slope * scale;
    }
    Penalised e = evaluate(levels, z, model, a0, a1);
    for (result.iterations = 1; result.iterations <= 500 && e.finite; ++result.iterations) {
        const double det = e.i00 * e.i11 - e.i01 * e.i01;
        double d0 = (e.i11 * e.u0 - e.i01 * e.u1) / det;
        double d1 = (e.i00 * e.u1 - e.i01 * e.u0) / det;
        Penalised next;
        for (int halving = 0; halving < 60; ++halving) {
            next = evaluate(levels, z, model, a0 + d0, a1 + d1);
            if (next.finite && next.value >= e.value - 1e-12 * (1 + std::fabs(e.value)))
                break;
            d0 /= 2;
            d1 /= 2;
        }
        if (!next.finite)
            break;
        a0 += d0;
        a1 += d1;
        e = next;
        if (std::max(std::fabs(d0), std::fabs(d1)) <= 1e-11 * (1 + std::max(std::fabs(a0), std::fabs(a1)))) {
            result.converged = true;
            break;
        }
    }
    if (!result.converged)
        return PsychometricFit{};
    result.slope = a1 / scale;
    result.intercept = a0 - a1 * centre / scale;
    result.flat = std::fabs(a1) < 1e-8;
    result.pse = result.flat ? std::numeric_limits<double>::quiet_NaN() : centre - scale * a0 / a1;
    result.logLikelihood = e.logLikelihood;
    double saturated = 0;
    for (const BinomialLevel& level : levels) {
        if (level.n <= 0)
            continue;
        const double k = level.k, m = level.n - level.k;
        saturated += (k > 0 ? k * portable::log(k / level.n) : 0) + (m > 0 ? m * portable::log(m / level.n) : 0);
    }
    result.deviance = std::max(0.0, 2 * (saturated - e.logLikelihood));
    return result;
}
