#include "analysis/PortableMath.h"

#include <cmath>
#include <limits>

namespace portable {

namespace {

// x87 extended precision on x86-64, with GCC, on Linux and with MinGW-w64 alike.
using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64, "the functions need a 64-bit significand");

// ln 2 split so that n · ln2High is exact for |n| < 2^16.
constexpr Real ln2High = 0x1.62e42fefa39ep-1L;
constexpr Real ln2Low = 1.68852500507619780679039605677498525525e-15L;
constexpr Real ln2 = 0.693147180559945309417232121458176568L;
constexpr Real halfLogTwoPi = 0.918938533204672741780329736405617640L;
constexpr Real twoOverSqrtPi = 1.12837916709551257389615890312154517169L;
constexpr Real oneOverSqrtPi = 0.564189583547756286948079451560772585844L;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// e^y for |y| < 11000 (beyond, the result is 0 or ∞ in double anyway).
Real expExtended(Real y)
{
    const Real n = std::floor(y / ln2 + 0.5L);
    const Real r = (y - n * ln2High) - n * ln2Low; // |r| ≤ ln 2 / 2, plus rounding
    // Taylor to r^18 / 18!: the next term is below 2^-80 for |r| ≤ 0.35.
    struct Coefficients {
        Real c[19];
        Coefficients()
        {
            c[0] = 1;
            for (int k = 1; k <= 18; ++k)
                c[k] = c[k - 1] / k;
        }
    };
    static const Coefficients taylor;
    const Real* coefficients = taylor.c;
    Real sum = coefficients[18];
    for (int k = 17; k >= 0; --k)
        sum = sum * r + coefficients[k];
    return std::ldexp(sum, static_cast<int>(n));
}

// 2 atanh(s) = ln((1 + s) / (1 − s)) for |s| ≤ 0.18.
Real twoAtanh(Real s)
{
    const Real s2 = s * s;
    // Σ s2^k / (2k + 1), k = 0 … 15: the next term is below 2^-80 for s2 ≤ 0.0295.
    Real sum = 1.0L / 31;
    for (int k = 14; k >= 0; --k)
        sum = sum * s2 + 1.0L / (2 * k + 1);
    return 2 * s * sum;
}

// ln v for a finite v > 0.
Real logExtended(Real v)
{
    int e = 0;
    Real m = std::frexp(v, &e); // v = m · 2^e, m in [0.5, 1)
    if (m < 0.70710678118654752440L) {
        m *= 2;
        --e;
    }
    // m in [√½, √2): s = (m − 1) / (m + 1) in [−0.172, 0.172].
    const Real s = (m - 1) / (m + 1);
    return e * ln2High + (e * ln2Low + twoAtanh(s));
}

// erfc(a) for a ≥ 0.
Real erfcExtended(Real a)
{
    const Real a2 = a * a;
    if (a < 2) {
        // erf(a) = 2/√π · e^(−a²) · Σ (2a²)^n · a / (1 · 3 · … · (2n + 1)), every term positive.
        Real term = a;
        Real sum = a;
        for (int n = 1; n < 200; ++n) {
            term *= 2 * a2 / (2 * n + 1);
            sum += term;
            if (term < sum * 0x1p-70L)
                break;
        }
        return 1 - twoOverSqrtPi * expExtended(-a2) * sum;
    }
    if (a > 28)
        return 0; // below the smallest double
    // The continued fraction erfc(a) = e^(−a²)/√π · 1/(a + (1/2)/(a + 1/(a + (3/2)/(a + …)))),
    // evaluated from its far end; 60 levels are exact to the 64th bit from a = 2 on.
    Real f = a;
    for (int k = 60; k >= 1; --k)
        f = a + (k * 0.5L) / f;
    return oneOverSqrtPi * expExtended(-a2) / f;
}

} // namespace

double exp(double x)
{
    if (std::isnan(x))
        return x;
    if (x > 11000)
        return infinity;
    if (x < -11000)
        return 0;
    return static_cast<double>(expExtended(x));
}

double log(double x)
{
    if (std::isnan(x) || x < 0)
        return notANumber;
    if (x == 0)
        return -infinity;
    if (std::isinf(x))
        return x;
    return static_cast<double>(logExtended(x));
}

double log1p(double x)
{
    if (std::isnan(x) || x < -1)
        return notANumber;
    if (x == -1)
        return -infinity;
    if (std::isinf(x))
        return x;
    // Near 0: ln(1 + x) = 2 atanh(x / (2 + x)), without forming 1 + x.
    if (x > -0.29 && x < 0.41)
        return static_cast<double>(twoAtanh(static_cast<Real>(x) / (2 + static_cast<Real>(x))));
    return static_cast<double>(logExtended(1 + static_cast<Real>(x)));
}

double erfc(double x)
{
    if (std::isnan(x))
        return x;
    if (x >= 0)
        return static_cast<double>(erfcExtended(x));
    return static_cast<double>(2 - erfcExtended(-static_cast<Real>(x)));
}

double lgamma(double x)
{
    if (!(x > 0))
        return notANumber;
    if (std::isinf(x))
        return x;
    // ln Γ(x) = ln Γ(x + k) − ln(x (x + 1) … (x + k − 1)), with x + k ≥ 20 for Stirling's series.
    Real y = x;
    Real product = 1;
    while (y < 20) {
        product *= y;
        y += 1;
    }
    // Stirling: (y − ½) ln y − y + ½ ln 2π + Σ B₂ₖ / (2k (2k − 1) y^(2k − 1)), k = 1 … 9.
    static const Real bernoulliTerms[] = {
        1.0L / 12, -1.0L / 360, 1.0L / 1260, -1.0L / 1680, 1.0L / 1188,
        -691.0L / 360360, 1.0L / 156, -3617.0L / 122400, 43867.0L / 244188,
    };
    const Real inverse = 1 / y;
    const Real inverse2 = inverse * inverse;
    Real series = bernoulliTerms[8];
    for (int k = 7; k >= 0; --k)
        series = series * inverse2 + bernoulliTerms[k];
    const Real value = (y - 0.5L) * logExtended(y) - y + halfLogTwoPi + series * inverse;
    return static_cast<double>(product == 1 ? value : value - logExtended(product));
}

} // namespace portable
