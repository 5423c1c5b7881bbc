#pragma once
// The bootstrap's random numbers: xoshiro256** seeded through splitmix64, and a binomial draw
// of our own, so that one seed gives the same samples with every compiler and library.
#include <cstdint>

// Advances a splitmix64 state and returns its next output.
std::uint64_t splitmix64(std::uint64_t& state);

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed);
    std::uint64_t next();
    double uniform(); // in [0, 1), 53 random bits

private:
    std::uint64_t state_[4];
};

// ln n!, exact to rounding for every n >= 0.
double logFactorial(int n);

// Binomial(n, p) by inversion, summing the probabilities outwards from the mode, so that a
// draw costs about the spread of the distribution, not n.
class BinomialSampler {
public:
    // p and q = 1 - p are given apart: a p near 1 keeps the precision of its complement.
    BinomialSampler(int n, double p, double q);
    int draw(RandomStream& random) const;

private:
    int n_ = 0;
    int mode_ = 0;
    double modeProbability_ = 1;
    double oddsUp_ = 0;   // p / q
    double oddsDown_ = 0; // q / p
};
