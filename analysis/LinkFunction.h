#pragma once
// The psychometric function's shape F at one point eta of the linear predictor, with what the
// fit needs, each part computed without loss where F is near 0 or 1.
#include <algorithm>
#include <cmath>

#include "analysis/PortableMath.h"
#include "analysis/PsychometricModel.h"

struct LinkPoint {
    double value = 0;          // F(eta)
    double complement = 0;     // 1 - F(eta), computed as F(-eta)
    double logValue = 0;       // ln F(eta), finite however far out eta lies
    double logComplement = 0;  // ln (1 - F(eta))
    double density = 0;        // F'(eta)
    double ratio = 0;          // F' / F
    double complementRatio = 0; // F' / (1 - F)
};

// −d²/dη² of k ln F + (n − k) ln (1 − F), the observed information of one level; never
// negative, as both curves are log-concave. For the logistic it does not depend on k.
double observedInformation(PsychometricModel model, const LinkPoint& point, double eta, int n, int k);

// Without `withLogs` the two logarithms are left at 0: the fit's inner steps need only the
// rest, and the logarithms are half the cost.
LinkPoint evaluateLink(PsychometricModel model, double eta, bool withLogs = true);

// The distance in eta from the 50 % point to the 75 % point of F: ln 3 for the logistic,
// the normal quartile 0.674489… for the cumulative normal. The JND is this over |slope|.
double quartileDistance(PsychometricModel model);

// The definitions, inline: the fit evaluates them for every level at every step.
namespace linkDetail {

inline constexpr double logSqrtTwoPi = 0.91893853320467274178;
inline constexpr double sqrtHalf = 0.70710678118654752440;

// ln (1 + e) for 0 <= e <= 1, to a few units in the last place: the logarithm of the
// rounded sum, corrected by how much the rounding changed e (Goldberg's form). Several
// times faster than log1p, and the fit spends its time here.
inline double log1pSmall(double e)
{
    const double u = 1 + e;
    return u == 1 ? e : portable::log(u) * (e / (u - 1));
}

inline LinkPoint logisticPoint(double eta, bool withLogs)
{
    LinkPoint p;
    const double e = portable::exp(-std::fabs(eta));
    const double log1pE = withLogs ? log1pSmall(e) : 0;
    const double big = 1 / (1 + e); // F at |eta|
    const double small = e * big;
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
    if (!withLogs)
        p.logValue = p.logComplement = 0;
    p.density = big * small;
    p.ratio = p.complement; // F' = F (1 - F)
    p.complementRatio = p.value;
    return p;
}

// Beyond this distance below the mean, ln Φ and φ / Φ come from the asymptotic series
// Φ(t) = φ(t) / |t| · (1 − 1/t² + 3/t⁴ − …), whose error there is below 1e-13.
inline constexpr double normalTail = -30;

// The series' bracket for t <= normalTail.
inline double tailSeries(double t)
{
    const double u = 1 / (t * t);
    return 1 - u * (1 - 3 * u * (1 - 5 * u * (1 - 7 * u * (1 - 9 * u * (1 - 11 * u)))));
}

// ln Φ(t) (when asked for) and φ(t) / Φ(t).
inline void normalLower(double t, double value, double density, bool withLogs, double& logValue, double& ratio)
{
    if (t > normalTail) {
        logValue = withLogs ? portable::log(value) : 0;
        ratio = density / value;
    } else {
        const double s = tailSeries(t);
        logValue = withLogs ? -0.5 * t * t - logSqrtTwoPi - portable::log(-t) + portable::log(s) : 0;
        ratio = -t / s;
    }
}

inline LinkPoint normalPoint(double eta, bool withLogs)
{
    LinkPoint p;
    p.value = 0.5 * portable::erfc(-eta * sqrtHalf);
    p.complement = 0.5 * portable::erfc(eta * sqrtHalf);
    p.density = portable::exp(-0.5 * eta * eta - logSqrtTwoPi);
    normalLower(eta, p.value, p.density, withLogs, p.logValue, p.ratio);
    normalLower(-eta, p.complement, p.density, withLogs, p.logComplement, p.complementRatio);
    return p;
}

} // namespace linkDetail

inline LinkPoint evaluateLink(PsychometricModel model, double eta, bool withLogs)
{
    return model == PsychometricModel::Logistic ? linkDetail::logisticPoint(eta, withLogs)
                                                : linkDetail::normalPoint(eta, withLogs);
}

inline double observedInformation(PsychometricModel model, const LinkPoint& p, double eta, int n, int k)
{
    if (model == PsychometricModel::Logistic)
        return n * p.value * p.complement;
    // d/dη (φ/Φ) = −(φ/Φ)(η + φ/Φ) and d/dη (φ/(1 − Φ)) = (φ/(1 − Φ))(φ/(1 − Φ) − η).
    const double lower = std::max(0.0, p.ratio * (eta + p.ratio));
    const double upper = std::max(0.0, p.complementRatio * (p.complementRatio - eta));
    return k * lower + (n - k) * upper;
}

inline double quartileDistance(PsychometricModel model)
{
    return model == PsychometricModel::Logistic ? 1.09861228866810969140 // ln 3
                                                : 0.67448975019608174320; // Φ⁻¹(0.75)
}
