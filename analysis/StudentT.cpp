#include "analysis/StudentT.h"

#include <cmath>
#include <limits>

#include "analysis/PortableMath.h"

namespace {

// The continued fraction of the incomplete beta function (Abramowitz and Stegun 26.5.8),
// evaluated by the modified Lentz method.
double betaFraction(double a, double b, double x)
{
    constexpr double tiny = 1e-300;
    const double sum = a + b, up = a + 1, down = a - 1;
    double c = 1;
    double d = 1 - sum * x / up;
    if (std::fabs(d) < tiny)
        d = tiny;
    d = 1 / d;
    double h = d;
    for (int m = 1; m <= 10000; ++m) {
        const int m2 = 2 * m;
        double term = m * (b - m) * x / ((down + m2) * (a + m2));
        d = 1 + term * d;
        c = 1 + term / c;
        if (std::fabs(d) < tiny)
            d = tiny;
        if (std::fabs(c) < tiny)
            c = tiny;
        d = 1 / d;
        h *= d * c;
        term = -(a + m) * (sum + m) * x / ((a + m2) * (up + m2));
        d = 1 + term * d;
        c = 1 + term / c;
        if (std::fabs(d) < tiny)
            d = tiny;
        if (std::fabs(c) < tiny)
            c = tiny;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-16)
            break;
    }
    return h;
}

// ln Γ(a + b) − ln Γ(a), without the cancellation of two large log-gammas when a is large.
double logGammaRatio(double a, double b)
{
    if (a < 100)
        return portable::lgamma(a + b) - portable::lgamma(a);
    auto correction = [](double z) { // Stirling's series beyond its leading terms
        const double z2 = z * z;
        return (1.0 / 12 - (1.0 / 360 - 1.0 / (1260 * z2)) / z2) / z;
    };
    return (a - 0.5) * portable::log1p(b / a) + b * portable::log(a + b) - b + correction(a + b) - correction(a);
}

// The regularized incomplete beta function I_x(a, b), with y = 1 − x given apart so that
// neither loses digits near 1.
double incompleteBeta(double a, double b, double x, double y)
{
    if (x <= 0)
        return 0;
    if (y <= 0)
        return 1;
    const double logX = y < 0.5 ? portable::log1p(-y) : portable::log(x);
    const double logY = x < 0.5 ? portable::log1p(-x) : portable::log(y);
    const double front = portable::exp(logGammaRatio(a, b) - portable::lgamma(b) + a * logX + b * logY);
    // The fraction converges fast below the mean; above it, by symmetry.
    if (x < (a + 1) / (a + b + 2))
        return front * betaFraction(a, b, x) / a;
    return 1 - front * betaFraction(b, a, y) / b;
}

// P(T > t) for t >= 0.
double upperTail(double t, double df)
{
    const double t2 = t * t;
    return 0.5 * incompleteBeta(df / 2, 0.5, df / (df + t2), t2 / (df + t2));
}

} // namespace

double studentTCdf(double t, double df)
{
    return t >= 0 ? 1 - upperTail(t, df) : upperTail(-t, df);
}

double studentTQuantile(double probability, double df)
{
    if (!(probability > 0 && probability < 1) || !(df > 0))
        return std::numeric_limits<double>::quiet_NaN();
    if (probability == 0.5)
        return 0;
    if (probability < 0.5)
        return -studentTQuantile(1 - probability, df);
    const double tail = 1 - probability;
    double lo = 0, hi = 1;
    while (upperTail(hi, df) > tail)
        hi *= 2;
    // Bisection: the tail falls monotonically, and this runs once per group.
    for (int i = 0; i < 200 && hi - lo > 1e-15 * hi; ++i) {
        const double mid = 0.5 * (lo + hi);
        (upperTail(mid, df) > tail ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}
