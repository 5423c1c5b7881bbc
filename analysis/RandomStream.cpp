/*
 * Makes the bootstrap's random numbers: splitmix64 spreads a seed over the four words of the
 * xoshiro256** state, next advances that state, and uniform and BinomialSampler build on next.
 * logFactorial gives the sampler its probability at the mode, from a table below 256 and
 * Stirling's series above. A sampler is set up once for n and p, then draws from a stream whose
 * state it never touches otherwise.
 */
#include "analysis/RandomStream.h"

#include <array>
#include <cmath>

#include "analysis/PortableMath.h"

std::uint64_t splitmix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

RandomStream::RandomStream(std::uint64_t seed)
{
    // splitmix64 never gives four zero words, the one state xoshiro cannot leave.
    for (std::uint64_t& word : state_)
        word = splitmix64(seed);
}

namespace {

std::uint64_t rotl(std::uint64_t x, int k)
{
    // k is only 7 or 45 here, so neither shift is 0 or 64, either of which would be undefined.
    return (x << k) | (x >> (64 - k));
}

} // namespace

std::uint64_t RandomStream::next()
{
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double RandomStream::uniform()
{
    // The top 53 bits fill a double's mantissa exactly; the largest value is 1 − 2⁻⁵³, so 1 is
    // never returned.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

double logFactorial(int n)
{
    constexpr int tableSize = 256;
    static const std::array<double, tableSize> table = [] {
        std::array<double, tableSize> t{};
        for (int i = 1; i < tableSize; ++i)
            t[i] = t[i - 1] + portable::log(static_cast<double>(i));
        return t;
    }();
    // table[0] is 0, ln 0!, so n = 0 needs no case of its own.
    if (n < tableSize)
        return table[n];
    // Stirling's series for ln Γ(x), x = n + 1 >= 257: the next term is below 1e-20.
    const double x = n + 1.0;
    const double x2 = x * x;
    return (x - 0.5) * portable::log(x) - x + 0.91893853320467274178 +
           (1.0 / 12 - (1.0 / 360 - 1.0 / (1260 * x2)) / x2) / x;
}

BinomialSampler::BinomialSampler(int n, double p, double q) : n_(n)
{
    if (n <= 0 || p <= 0) {
        mode_ = 0; // every draw is 0
        return;
    }
    if (q <= 0) {
        mode_ = n; // every draw is n
        return;
    }
    // For n = 10, p = 0.5: floor(5.5) = 5, the most likely count.
    mode_ = static_cast<int>(std::floor((n + 1.0) * p));
    if (mode_ > n)
        mode_ = n;
    modeProbability_ = portable::exp(logFactorial(n) - logFactorial(mode_) - logFactorial(n - mode_) +
                                mode_ * portable::log(p) + (n - mode_) * portable::log(q));
    oddsUp_ = p / q;
    oddsDown_ = q / p;
}

int BinomialSampler::draw(RandomStream& random) const
{
    // oddsUp_ stays 0 only when the constructor returned early, so the draw is fixed.
    if (oddsUp_ == 0)
        return mode_;
    const double u = random.uniform();
    double sum = modeProbability_;
    if (u < sum)
        return mode_;
    int up = mode_, down = mode_;
    double upProbability = modeProbability_, downProbability = modeProbability_;
    // Any order of the outcomes is a valid inversion; this one visits the likely ones first.
    while (up < n_ || down > 0) {
        if (up < n_) {
            // P(k + 1) / P(k) = (p / q)(n − k) / (k + 1), so each term comes from the last without
            // factorials.
            upProbability *= oddsUp_ * (n_ - up) / (up + 1.0);
            ++up;
            sum += upProbability;
            if (u < sum)
                return up;
        }
        if (down > 0) {
            downProbability *= oddsDown_ * down / (n_ - down + 1.0);
            --down;
            sum += downProbability;
            if (u < sum)
                return down;
        }
        // Once both tails have ended or underflowed to 0, no further term can raise the sum.
        if ((up == n_ || upProbability == 0) && (down == 0 || downProbability == 0))
            break;
    }
    // Only rounding leaves the whole sum below u.
    return mode_;
}
