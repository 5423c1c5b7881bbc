// How close the analysis's own exp and log come to the true values: millions of arguments
// against glibc's long-double expl and logl (eleven bits more than a double), the largest
// error in units in the last place of the double, and how often the result differs from
// glibc's own double exp and log. A check run by hand, not a test; prints one line a function.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <bit>
#include <random>

#include "analysis/PortableMath.h"

namespace {

// The error of result against the long-double reference, in units in the last place of the
// double nearest to the reference.
double ulpError(double result, long double reference)
{
    const double nearest = static_cast<double>(reference);
    if (nearest == 0)
        return result == 0 ? 0 : INFINITY;
    const double unit = std::nextafter(std::fabs(nearest), INFINITY) - std::fabs(nearest);
    return static_cast<double>(std::fabs(static_cast<long double>(result) - reference) / unit);
}

struct Tally {
    const char* name;
    long count = 0;
    double worst = 0;
    double worstArgument = 0;
    long notNearest = 0;   // not the double nearest to the reference
    long unlikeGlibc = 0;  // not glibc's double result

    void add(double argument, double result, long double reference, double glibc)
    {
        ++count;
        const double error = ulpError(result, reference);
        if (error > worst) {
            worst = error;
            worstArgument = argument;
        }
        notNearest += result != static_cast<double>(reference);
        unlikeGlibc += result != glibc;
    }

    void print() const
    {
        std::printf("%s: %ld arguments, largest error %.4f ulp (at %a), %ld not the nearest double, "
                    "%ld unlike glibc\n",
                    name, count, worst, worstArgument, notNearest, unlikeGlibc);
    }
};

} // namespace

int main()
{
    std::mt19937_64 random(20261217);
    Tally exp{"exp"};
    Tally expSubnormal{"exp, results below DBL_MIN (rounded twice)"};
    std::uniform_real_distribution<double> wide(-745, 709.78);
    std::uniform_real_distribution<double> near(-2, 2);
    for (int i = 0; i < 3000000; ++i) {
        const double x = i % 2 ? wide(random) : near(random);
        const long double reference = expl(x);
        (reference < DBL_MIN ? expSubnormal : exp).add(x, portable::exp(x), reference, std::exp(x));
    }
    for (int i = 0; i < 200000; ++i) {
        const double x = std::uniform_real_distribution<double>(-745.2, -708.4)(random);
        expSubnormal.add(x, portable::exp(x), expl(x), std::exp(x));
    }
    exp.print();
    expSubnormal.print();

    Tally log{"log"};
    std::uniform_real_distribution<double> aroundOne(0.9, 1.1);
    for (int i = 0; i < 3000000; ++i) {
        double x;
        if (i % 2) { // any positive finite double, subnormals included
            do
                x = std::bit_cast<double>(random() >> 1);
            while (!std::isfinite(x) || x == 0);
        } else {
            x = aroundOne(random);
        }
        log.add(x, portable::log(x), logl(x), std::log(x));
    }
    log.print();
    return 0;
}
