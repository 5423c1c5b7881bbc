#include "analysis/PortableMath.h"

#include <bit>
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

// exp and log themselves, called millions of times by a bootstrap, in double arithmetic only
// (the same IEEE operations on every system, no fused multiply-add: the file is compiled with
// -ffp-contract=off). Each keeps the parts of its sum that a double would lose in a second
// double, so that the one rounding at the end is nearly the correct one (within 0.51 units
// in the last place against the long-double functions above).

// A value as the sum of two doubles, high part first.
struct DoubleDouble {
    double high;
    double low;
};

constexpr DoubleDouble splitToDoubles(Real value)
{
    const double high = static_cast<double>(value);
    return {high, static_cast<double>(value - high)};
}

// 2^n as a double for −1022 ≤ n ≤ 1023, from its bits.
double doublePowerOfTwo(int n)
{
    return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// The tables of the double functions, from the long-double series:
// 2^(j/64) as two doubles; for log, 1/c rounded to 11 significant bits (so that a product
// with a 42-bit number is exact) and ln c = −ln(1/c) as two doubles, c near j/128.
struct DoubleTables {
    DoubleDouble twoToJ64[64];
    double inverseC[256];
    DoubleDouble logC[256];
    constexpr DoubleTables() : twoToJ64{}, inverseC{}, logC{}
    {
        for (int j = 0; j < 64; ++j)
            twoToJ64[j] = splitToDoubles(tables.twoToJ64[j]);
        // j = 90 … 182 covers m in [√½, √2).
        for (int j = 90; j <= 182; ++j) {
            const Real inverse = 128.0L / j;
            const double rounded = static_cast<double>(static_cast<long long>(inverse * 1024 + 0.5L)) / 1024;
            inverseC[j] = rounded;
            // ln c = −ln(1/c) = −2 atanh(s), s = (1/c − 1) / (1/c + 1), |s| < 0.18.
            const Real s = (rounded - 1.0L) / (rounded + 1.0L);
            logC[j] = splitToDoubles(-2 * s * atanhSeries(s * s, 40));
        }
    }
};
constexpr DoubleTables doubleTables;

// The sum a + b exactly as a rounded sum and its rounding error.
DoubleDouble twoSum(double a, double b)
{
    const double sum = a + b;
    const double bPart = sum - a;
    const double aPart = sum - bPart;
    return {sum, (a - aPart) + (b - bPart)};
}

double expDouble(double x)
{
    // x = n ln2/64 + r, |r| ≤ ln 2/128; n rounded to nearest by the 1.5 · 2^52 shift.
    constexpr double sixtyFourOverLn2 = 0x1.71547652b82fep+6;
    constexpr double shift = 0x1.8p52;
    // ln 2/64 in two parts, the first of 36 bits so that n times it is exact for |n| < 2^17.
    constexpr double ln2Over64High = 0x1.62e42fefa0000p-7;
    constexpr double ln2Over64Low = 0x1.cf79abc9e3b3ap-46;
    const double nAsDouble = (x * sixtyFourOverLn2 + shift) - shift;
    const int n = static_cast<int>(nAsDouble);
    const double r = (x - nAsDouble * ln2Over64High) - nAsDouble * ln2Over64Low;
    const int j = n & 63;
    const int q = (n - j) / 64;
    // e^r − 1 by Taylor's series to r^6 / 6!: the next term is below 2^-61 for |r| < 0.0055.
    const double r2 = r * r;
    const double expM1 = r + r2 * (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720)))));
    const DoubleDouble& t = doubleTables.twoToJ64[j];
    const double y = t.high + (t.high * expM1 + t.low);
    // y · 2^q; towards the ends of the range in two exact steps and a last rounding.
    if (q > 1023)
        return y * doublePowerOfTwo(q - 1) * 2;
    if (q < -1022)
        return y * doublePowerOfTwo(q + 64) * 0x1p-64;
    return y * doublePowerOfTwo(q);
}

// ln x for a finite x > 0.
double logDouble(double x)
{
    int e = 0;
    if (x < 0x1p-1022) { // a subnormal number, scaled to a normal one
        x *= 0x1p54;
        e = -54;
    }
    // x = m · 2^e with m in [√½, √2), from the bits: e is how many times x's bits exceed
    // those of √½ by a whole exponent step, without a branch that data would mispredict.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    constexpr std::uint64_t rootHalfBits = 0x3FE6A09E667F3BCDull;
    const std::int64_t steps = static_cast<std::int64_t>(bits - rootHalfBits) >> 52;
    e += static_cast<int>(steps);
    const double m = std::bit_cast<double>(bits - (static_cast<std::uint64_t>(steps) << 52));
    // ln m = ln c + ln(1 + r), r = m/c − 1 = m_high/c − 1 + m_low/c, the first part exact
    // (m_high has 42 bits, 1/c 11), |r| < 0.0056.
    const int j = static_cast<int>(m * 128 + 0.5);
    const double inverse = doubleTables.inverseC[j];
    const double mHigh = std::bit_cast<double>(std::bit_cast<std::uint64_t>(m) & ~((1ull << 11) - 1));
    const double rHigh = mHigh * inverse - 1;
    const double rLow = (m - mHigh) * inverse;
    const double r = rHigh + rLow;
    // ln(1 + r) − r by Taylor's series to r^8 (the next term is below 2^-66), its terms
    // grouped in pairs so that they are computed side by side rather than one after another.
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double series = r2 * ((-0.5 + r * (1.0 / 3)) + r2 * (-0.25 + r * 0.2) +
                                r4 * ((-1.0 / 6 + r * (1.0 / 7)) + r2 * -0.125));
    // e ln 2 + ln c + r, its large parts summed exactly.
    constexpr double ln2High = 0x1.62e42fefa3800p-1; // 42 bits: e times it is exact
    constexpr double ln2Low = 0x1.ef35793c76730p-45;
    const DoubleDouble& logC = doubleTables.logC[j];
    const DoubleDouble w = twoSum(e * ln2High, logC.high);
    const DoubleDouble sum = twoSum(w.high, rHigh);
    return sum.high + ((((sum.low + w.low) + rLow) + (e * ln2Low + logC.low)) + series);
}

} // namespace

double exp(double x)
{
    if (std::isnan(x))
        return x;
    if (x > 710)
        return infinity;
    if (x < -746)
        return 0;
    return expDouble(x);
}

double log(double x)
{
    if (std::isnan(x) || x < 0)
        return notANumber;
    if (x == 0)
        return -infinity;
    if (std::isinf(x))
        return x;
    return logDouble(x);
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
