#include "analysis/LinkFunction.h"

#include <cmath>

namespace {

constexpr double logSqrtTwoPi = 0.91893853320467274178;
constexpr double sqrtHalf = 0.70710678118654752440;

LinkPoint logisticPoint(double eta)
{
    LinkPoint p;
    const double e = std::exp(-std::fabs(eta));
    const double log1pE = std::log1p(e);
    const double big = 1 / (1 + e); // F at |eta|
    const double small = e / (1 + e);
    if (eta >= 0) {
        p.value = big;
        p.complement = small;
        p.logValue = -log1pE;
        p.logComplement = -eta - log1pE;
    } else {
        p.value = small;
        p.complement = big;
        p.logValue = eta - log1pE;
        p.logComplement = -log1pE;
    }
    p.density = big * small;
    p.ratio = p.complement; // F' = F (1 - F)
    p.complementRatio = p.value;
    return p;
}

// Beyond this distance below the mean, ln Φ and φ / Φ come from the asymptotic series
// Φ(t) = φ(t) / |t| · (1 − 1/t² + 3/t⁴ − …), whose error there is below 1e-13.
constexpr double normalTail = -30;

// The series' bracket for t <= normalTail.
double tailSeries(double t)
{
    const double u = 1 / (t * t);
    return 1 - u * (1 - 3 * u * (1 - 5 * u * (1 - 7 * u * (1 - 9 * u * (1 - 11 * u)))));
}

// ln Φ(t) and φ(t) / Φ(t).
void normalLower(double t, double value, double density, double& logValue, double& ratio)
{
    if (t > normalTail) {
        logValue = std::log(value);
        ratio = density / value;
    } else {
        const double s = tailSeries(t);
        logValue = -0.5 * t * t - logSqrtTwoPi - std::log(-t) + std::log(s);
        ratio = -t / s;
    }
}

LinkPoint normalPoint(double eta)
{
    LinkPoint p;
    p.value = 0.5 * std::erfc(-eta * sqrtHalf);
    p.complement = 0.5 * std::erfc(eta * sqrtHalf);
    p.density = std::exp(-0.5 * eta * eta - logSqrtTwoPi);
    normalLower(eta, p.value, p.density, p.logValue, p.ratio);
    normalLower(-eta, p.complement, p.density, p.logComplement, p.complementRatio);
    return p;
}

} // namespace

LinkPoint evaluateLink(PsychometricModel model, double eta)
{
    return model == PsychometricModel::Logistic ? logisticPoint(eta) : normalPoint(eta);
}

double quartileDistance(PsychometricModel model)
{
    return model == PsychometricModel::Logistic ? 1.09861228866810969140 // ln 3
                                                : 0.67448975019608174320; // Φ⁻¹(0.75)
}
