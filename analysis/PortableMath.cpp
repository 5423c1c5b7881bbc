#include "analysis/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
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

// 1/k! and 1/(2k + 1), folded by the compiler.
struct Reciprocals {
    Real factorial[31];
    Real odd[201];
    constexpr Reciprocals() : factorial{}, odd{}
    {
        factorial[0] = 1;
        for (int k = 1; k <= 30; ++k)
            factorial[k] = factorial[k - 1] / k;
        for (int k = 0; k <= 200; ++k)
            odd[k] = 1.0L / (2 * k + 1);
    }
};
constexpr Reciprocals reciprocals;

// Σ s2^k / (2k + 1), k = 0 … terms − 1: 2 s times it is 2 atanh(s) = ln((1 + s) / (1 − s)).
constexpr Real atanhSeries(Real s2, int terms)
{
    Real sum = reciprocals.odd[terms - 1];
    for (int k = terms - 2; k >= 0; --k)
        sum = sum * s2 + reciprocals.odd[k];
    return sum;
}

// e^r by Taylor's series to r^degree / degree!.
constexpr Real expSeries(Real r, int degree)
{
    Real sum = reciprocals.factorial[degree];
    for (int k = degree - 1; k >= 0; --k)
        sum = sum * r + reciprocals.factorial[k];
    return sum;
}

// The tables of the two reductions, computed by the compiler from the long series:
// 2^(j/64), and ln(1/2 + j/128) (used for j = 26 … 117, where |s| ≤ 0.18).
struct Tables {
    Real twoToJ64[64];
    Real logC[128];
    constexpr Tables() : twoToJ64{}, logC{}
    {
        for (int j = 0; j < 64; ++j) {
            // 2^(j/64) = e^(j ln2 / 64), j ln 2 / 64 < 0.69: the term after r^30 / 30! is
            // below 2^-100.
            twoToJ64[j] = expSeries(j * ln2 / 64, 30);
        }
        for (int j = 1; j < 128; ++j) {
            const Real c = 0.5L + j / 128.0L;
            const Real s = (c - 1) / (c + 1);
            logC[j] = 2 * s * atanhSeries(s * s, 40);
        }
    }
};
constexpr Tables tables;

// ln 2 / 64 split so that n · high is exact for |n| < 2^23.
constexpr Real ln2Over64High = 0x1.62e42fefa2p-7L;
constexpr Real ln2Over64Low = 7.3710025651677989018340401300013436025525e-13L / 64;

// The x87 format's fields: 64 significand bits with the leading one, then the sign and the
// biased exponent. Scaling by them is exact and needs no library call.
struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};
constexpr int exponentBias = 16383;

// 2^n for |n| < 16000.
Real powerOfTwo(int n)
{
    const ExtendedBits bits{1ull << 63, static_cast<std::uint16_t>(n + exponentBias)};
    Real value;
    std::memcpy(&value, &bits, sizeof bits);
    return value;
}

// e^y for |y| < 11000 (beyond, the result is 0 or ∞ in double anyway).
Real expExtended(Real y)
{
    constexpr Real sixtyFourOverLn2 = 92.3324826168936580710351795841210967953L;
    // n is rounded through double: converting extended precision to an integer directly
    // switches the x87 rounding mode, which is slow.
    const double t = static_cast<double>(y * sixtyFourOverLn2);
    const int n = static_cast<int>(t + (t < 0 ? -0.5 : 0.5));
    // y = n ln 2 / 64 + r, |r| ≤ ln 2 / 128 (plus rounding): e^y = 2^(n ÷ 64) · 2^(j / 64) · e^r.
    const Real r = (y - n * ln2Over64High) - n * ln2Over64Low;
    const int j = n & 63;
    const int q = (n - j) / 64;
    // Taylor to r^7 / 7!: the next term is below 2^-75 for |r| ≤ 0.0055.
    return tables.twoToJ64[j] * expSeries(r, 7) * powerOfTwo(q);
}

// ln v for a finite v > 0.
Real logExtended(Real v)
{
    // v = m · 2^e with m in [1, 2), read from the bits (v is a normal number).
    ExtendedBits bits;
    std::memcpy(&bits, &v, sizeof bits);
    int e = (bits.signAndExponent & 0x7FFF) - exponentBias;
    bits.signAndExponent = exponentBias;
    Real m;
    std::memcpy(&m, &bits, sizeof bits);
    if (m > 1.41421356237309504880L) {
        m *= 0.5L;
        ++e;
    }
    // m in (√½, √2]: c = 1/2 + j/128 the nearest point of the table (c = 1 near 1, so that
    // ln m keeps its precision there), s = (m − c) / (m + c), |s| < 1/(2 · 128 · 0.7).
    const int j = static_cast<int>(static_cast<double>(m) * 128 - 63.5);
    const Real c = 0.5L + j / 128.0L;
    const Real s = (m - c) / (m + c);
    // Σ to s^8: the next term is below 2^-80 for |s| < 0.0056.
    const Real logM = tables.logC[j] + 2 * s * atanhSeries(s * s, 5);
    return e * ln2High + (e * ln2Low + logM);
}

// erfc(a) for a ≥ 0.
Real erfcExtended(Real a)
{
    const Real a2 = a * a;
    if (a < 2) {
        // erf(a) = 2/√π · e^(−a²) · Σ (2a²)^n · a / (1 · 3 · … · (2n + 1)), every term positive.
        Real term = a;
        Real sum = a;
        const Real twoA2 = 2 * a2;
        for (int n = 1; n <= 200; ++n) {
            term *= twoA2 * reciprocals.odd[n];
            sum += term;
            if (term < sum * 0x1p-70L)
                break;
        }
        return 1 - twoOverSqrtPi * expExtended(-a2) * sum;
    }
    if (a > 28)
        return 0; // below the smallest double
    // The continued fraction erfc(a) = e^(−a²)/√π · 1/(a + (1/2)/(a + 1/(a + (3/2)/(a + …)))),
    // evaluated from its far end, with as many levels as make it exact to the 64th bit.
    // (77 levels at a = 2, 42 at 3, 22 at 5, 14 at 8).
    const int levels = a < 2.5L ? 80 : a < 3 ? 56 : a < 4 ? 44 : a < 5 ? 28 : a < 6 ? 23 : a < 8 ? 18 : 15;
    Real f = a;
    for (int k = levels; k >= 1; --k)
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
    // From |x| = 2^-11 on, 1 + x is exact in extended precision; below, ln(1 + x) =
    // 2 atanh(x / (2 + x)) with |s| < 2^-12 needs four terms (the next is below 2^-100).
    if (std::fabs(x) < 0x1p-11) {
        const Real s = static_cast<Real>(x) / (2 + static_cast<Real>(x));
        return static_cast<double>(2 * s * atanhSeries(s * s, 4));
    }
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

ErfcPair erfcBothSigns(double x)
{
    if (std::isnan(x))
        return {x, x};
    const Real upper = erfcExtended(std::fabs(x));
    const double small = static_cast<double>(upper);
    const double large = static_cast<double>(2 - upper);
    return x >= 0 ? ErfcPair{small, large} : ErfcPair{large, small};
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
