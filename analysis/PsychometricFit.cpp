#include "analysis/PsychometricFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "analysis/FirthFit.h"
#include "analysis/LinkFunction.h"
#include "analysis/PortableMath.h"
#include "analysis/StepLimit.h"

LevelShape classifyLevels(std::span<const BinomialLevel> levels)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    double minLonger = inf, maxLonger = -inf;   // levels with at least one "大"
    double minShorter = inf, maxShorter = -inf; // levels with at least one "小"
    double minX = inf, maxX = -inf;
    for (const BinomialLevel& level : levels) {
        if (level.n <= 0)
            continue;
        minX = std::min(minX, level.x);
        maxX = std::max(maxX, level.x);
        if (level.k > 0) {
            minLonger = std::min(minLonger, level.x);
            maxLonger = std::max(maxLonger, level.x);
        }
        if (level.k < level.n) {
            minShorter = std::min(minShorter, level.x);
            maxShorter = std::max(maxShorter, level.x);
        }
    }
    if (minShorter == inf)
        return {Degeneracy::AllLonger, false};
    if (minLonger == inf)
        return {Degeneracy::AllShorter, false};
    if (minX == maxX)
        return {Degeneracy::SingleLevel, false};
    // Falling: every "大" at or below every "小".
    if (maxLonger < minShorter)
        return {Degeneracy::CompleteSeparation, false};
    if (maxLonger == minShorter)
        return {Degeneracy::QuasiSeparation, false};
    if (minLonger > maxShorter)
        return {Degeneracy::CompleteSeparation, true};
    if (minLonger == maxShorter)
        return {Degeneracy::QuasiSeparation, true};
    return {};
}

namespace {

// The levels as the iteration sees them: z = (x − centre) / scale, centred and scaled by
// the answers' own mean and spread, so that intercept and slope are of like size.
struct Scaling {
    double centre = 0;
    double scale = 1;
};

Scaling scalingOf(std::span<const BinomialLevel> levels)
{
    double total = 0, sum = 0;
    for (const BinomialLevel& level : levels) {
        total += level.n;
        sum += level.n * level.x;
    }
    Scaling s;
    s.centre = sum / total;
    double squares = 0;
    for (const BinomialLevel& level : levels)
        squares += level.n * (level.x - s.centre) * (level.x - s.centre);
    s.scale = std::sqrt(squares / total);
    return s;
}

struct Coefficients {
    double a0 = 0; // on the scaled levels
    double a1 = 0;
};

// The gradient and the information at one point, and the log-likelihood when asked for.
struct Evaluation {
    double logLikelihood = std::numeric_limits<double>::quiet_NaN();
    double g0 = 0, g1 = 0;
    double i00 = 0, i01 = 0, i11 = 0;
    double minAbsEta = std::numeric_limits<double>::infinity();

    // One level's score and information at its scaled length z.
    void add(double score, double weight, double z)
    {
        g0 += score;
        g1 += score * z;
        i00 += weight;
        i01 += weight * z;
        i11 += weight * z * z;
    }
};

struct Problem {
    Problem(std::span<const BinomialLevel> levels, PsychometricModel model)
        : levels(levels), scaling(scalingOf(levels)), model(model)
    {
        z.reserve(levels.size());
        for (const BinomialLevel& level : levels)
            z.push_back((level.x - scaling.centre) / scaling.scale);
    }
    std::span<const BinomialLevel> levels;
    Scaling scaling;
    PsychometricModel model;
    std::vector<double> z; // each level scaled, computed once for every step
    // Room for each level's exponential and logarithm within one evaluation.
    mutable std::vector<double> expScratch = std::vector<double>(levels.size());
    mutable std::vector<double> logScratch = std::vector<double>(levels.size());
};

// The logistic without a lapse rate, the common case and the bootstrap's, written out:
// with F' = F (1 − F) the score of a level is k − n F and its information n F (1 − F).
// The exponentials and logarithms come first, in a loop of their own: a call inside the
// summing loop would send every running sum through memory, which took most of the time.
Evaluation evaluateLogistic(const Problem& problem, Coefficients c, bool withLogLikelihood)
{
    const std::size_t count = problem.levels.size();
    double* const x = problem.expScratch.data();
    double* const log1pX = problem.logScratch.data();
    for (std::size_t i = 0; i < count; ++i) {
        if (problem.levels[i].n <= 0)
            continue;
        const double eta = c.a0 + c.a1 * problem.z[i];
        x[i] = portable::exp(-std::fabs(eta));
        if (withLogLikelihood)
            log1pX[i] = linkDetail::log1pSmall(x[i]);
    }

    double g0 = 0, g1 = 0, i00 = 0, i01 = 0, i11 = 0;
    double minAbsEta = std::numeric_limits<double>::infinity();
    double logLikelihood = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const BinomialLevel& level = problem.levels[i];
        if (level.n <= 0)
            continue;
        const double z = problem.z[i];
        const double eta = c.a0 + c.a1 * z;
        minAbsEta = std::min(minAbsEta, std::fabs(eta));
        const double big = 1 / (1 + x[i]), small = x[i] * big; // F at |eta| and at −|eta|
        const double value = eta >= 0 ? big : small;
        const double score = level.k - level.n * value;
        const double weight = level.n * big * small;
        if (withLogLikelihood) // k ln F + (n − k) ln (1 − F)
            logLikelihood += -level.n * log1pX[i] + (eta >= 0 ? -(level.n - level.k) * eta : level.k * eta);
        g0 += score;
        g1 += score * z;
        i00 += weight;
        i01 += weight * z;
        i11 += weight * z * z;
    }
    Evaluation e;
    e.g0 = g0;
    e.g1 = g1;
    e.i00 = i00;
    e.i01 = i01;
    e.i11 = i11;
    e.minAbsEta = minAbsEta;
    if (withLogLikelihood)
        e.logLikelihood = logLikelihood;
    return e;
}

Evaluation evaluate(const Problem& problem, double lapse, Coefficients c, bool withLogLikelihood)
{
    if (lapse == 0 && problem.model == PsychometricModel::Logistic)
        return evaluateLogistic(problem, c, withLogLikelihood);
    Evaluation e;
    double logLikelihood = 0;
    const double spread = 1 - 2 * lapse;
    for (std::size_t i = 0; i < problem.levels.size(); ++i) {
        const BinomialLevel& level = problem.levels[i];
        if (level.n <= 0)
            continue;
        const double z = problem.z[i];
        const double eta = c.a0 + c.a1 * z;
        e.minAbsEta = std::min(e.minAbsEta, std::fabs(eta));
        const LinkPoint f = evaluateLink(problem.model, eta, withLogLikelihood && lapse == 0);
        const int longer = level.k, shorter = level.n - level.k;
        double score, weight;
        if (lapse == 0) {
            if (withLogLikelihood) {
                if (longer > 0)
                    logLikelihood += longer * f.logValue;
                if (shorter > 0)
                    logLikelihood += shorter * f.logComplement;
            }
            score = longer * f.ratio - shorter * f.complementRatio;
            // Newton's method: with the observed information the normal curve converges
            // quadratically too (for the logistic it equals the expected).
            weight = observedInformation(problem.model, f, eta, level.n, level.k);
        } else {
            // The lapse keeps p and q at least `lapse` away from 0: plain logarithms suffice.
            const double p = lapse + spread * f.value;
            const double q = lapse + spread * f.complement;
            if (withLogLikelihood) {
                if (longer > 0)
                    logLikelihood += longer * portable::log(p);
                if (shorter > 0)
                    logLikelihood += shorter * portable::log(q);
            }
            const double d = spread * f.density;
            score = longer * d / p - shorter * d / q;
            weight = level.n * d * d / (p * q);
        }
        e.add(score, weight, z);
    }
    if (withLogLikelihood)
        e.logLikelihood = logLikelihood;
    return e;
}

double logLikelihoodAt(const Problem& problem, double lapse, Coefficients c)
{
    return evaluate(problem, lapse, c, true).logLikelihood;
}

struct InnerFit {
    Coefficients c;
    double logLikelihood = -std::numeric_limits<double>::infinity();
    bool converged = false;
    bool step = false;
    int iterations = 0;
};

// Beyond this |eta| at every level the fitted curve is a step to double precision.
constexpr double stepEta = 30;
constexpr int maxIterations = 200;
constexpr int maxHalvings = 60;

// Newton's method at a fixed lapse rate (Fisher scoring with a lapse rate, where the
// observed information need not be positive), each step halved until the likelihood does
// not fall.
//
// Without a lapse rate the log-likelihood is concave, and a step whose end still climbs
// along its direction (gradient · step >= 0) has climbed all the way: the logarithms are
// needed only where that test fails, and at the end. They come along with the gradient
// once the steps are small, where the end is near and the test fails about every other
// time. Newton converges quadratically there, so a step below 1e-7 leaves an error near
// 1e-14; Fisher scoring converges only linearly and runs on to 1e-10.
InnerFit scoring(const Problem& problem, double lapse, Coefficients start, const Evaluation* atStart = nullptr)
{
    const bool concave = lapse == 0;
    const double stopStep = concave ? 1e-7 : 1e-10;
    InnerFit fit;
    fit.c = start;
    Evaluation e = atStart != nullptr ? *atStart : evaluate(problem, lapse, fit.c, !concave);
    bool withLogs = !concave;
    for (fit.iterations = 1; fit.iterations <= maxIterations; ++fit.iterations) {
        const double det = e.i00 * e.i11 - e.i01 * e.i01;
        if (!(det > 0) || !std::isfinite(det))
            break; // the information vanished: only a step can explain the counts
        const double d0 = (e.i11 * e.g0 - e.i01 * e.g1) / det;
        const double d1 = (e.i00 * e.g1 - e.i01 * e.g0) / det;
        if (concave && std::max(std::fabs(d0), std::fabs(d1)) <=
                           stopStep * (1 + std::max(std::fabs(fit.c.a0), std::fabs(fit.c.a1)))) {
            // The last Newton step, too small to need checking: it gains g · d / 2 (exact
            // for the quadratic the surface is at this scale), so no evaluation follows it.
            if (std::isnan(e.logLikelihood))
                e.logLikelihood = logLikelihoodAt(problem, lapse, fit.c);
            e.logLikelihood += 0.5 * (e.g0 * d0 + e.g1 * d1);
            fit.c = {fit.c.a0 + d0, fit.c.a1 + d1};
            fit.converged = true;
            break;
        }
        double t = 1;
        Coefficients next;
        Evaluation nextE;
        bool improved = false;
        for (int h = 0; h <= maxHalvings; ++h, t *= 0.5) {
            next = {fit.c.a0 + t * d0, fit.c.a1 + t * d1};
            nextE = evaluate(problem, lapse, next, withLogs);
            if (concave && nextE.g0 * d0 + nextE.g1 * d1 >= 0) {
                improved = true;
                break;
            }
            if (std::isnan(e.logLikelihood))
                e.logLikelihood = logLikelihoodAt(problem, lapse, fit.c);
            if (std::isnan(nextE.logLikelihood))
                nextE.logLikelihood = logLikelihoodAt(problem, lapse, next);
            if (nextE.logLikelihood >= e.logLikelihood - 1e-13 * (1 + std::fabs(e.logLikelihood))) {
                improved = true;
                break;
            }
        }
        if (!improved) {
            fit.converged = true; // no step along the Newton direction gains: the top, to rounding
            break;
        }
        const double moved = std::max(std::fabs(t * d0), std::fabs(t * d1));
        const double size = 1 + std::max(std::fabs(next.a0), std::fabs(next.a1));
        // With a lapse rate the surface can have flat ridges (levels too close to tell apart)
        // where scoring wanders without settling: a step that no longer gains is the end.
        const bool stalled = !concave && nextE.logLikelihood - e.logLikelihood <= 1e-12 * (1 + std::fabs(e.logLikelihood));
        fit.c = next;
        e = nextE;
        withLogs = !concave || moved <= 1e-3 * size;
        if (moved <= stopStep * size || stalled) {
            fit.converged = true;
            break;
        }
        if (e.minAbsEta > stepEta)
            break; // already a step at every level: climbing on changes nothing
    }
    fit.logLikelihood = std::isnan(e.logLikelihood) ? logLikelihoodAt(problem, lapse, fit.c) : e.logLikelihood;
    fit.step = e.minAbsEta > stepEta;
    if (fit.step)
        fit.converged = false;
    return fit;
}

// A start from the data: a weighted straight line through the empirical link values.
Coefficients startFromData(const Problem& problem)
{
    struct Point {
        double z = 0, e = 0, w = 0;
    };
    auto pointAt = [&problem](const BinomialLevel& level) {
        const double m = (level.k + 0.5) / (level.n + 1.0);
        double e = portable::log(m / (1 - m));
        if (problem.model == PsychometricModel::Normal)
            e /= 1.702; // the logistic's scale relative to the normal's
        return Point{(level.x - problem.scaling.centre) / problem.scaling.scale, e, level.n * m * (1 - m)};
    };
    double sw = 0, sz = 0, se = 0;
    for (const BinomialLevel& level : problem.levels) {
        if (level.n <= 0)
            continue;
        const Point p = pointAt(level);
        sw += p.w;
        sz += p.w * p.z;
        se += p.w * p.e;
    }
    const double zBar = sz / sw, eBar = se / sw;
    double szz = 0, sze = 0;
    for (const BinomialLevel& level : problem.levels) {
        if (level.n <= 0)
            continue;
        const Point p = pointAt(level);
        szz += p.w * (p.z - zBar) * (p.z - zBar);
        sze += p.w * (p.z - zBar) * (p.e - eBar);
    }
    const double a1 = szz > 0 ? sze / szz : 0;
    return {eBar - a1 * zBar, a1};
}

// m ln m, from a table for the counts of everyday data.
double mLogM(int m)
{
    constexpr int tableSize = 4096;
    static const std::vector<double> table = [] {
        std::vector<double> t(tableSize);
        for (int i = 1; i < tableSize; ++i)
            t[i] = i * portable::log(static_cast<double>(i));
        return t;
    }();
    return m < tableSize ? table[m] : m * portable::log(static_cast<double>(m));
}

// Each level's proportion fitted exactly: k ln (k/n) + (n − k) ln ((n − k)/n) summed.
double saturatedLogLikelihood(std::span<const BinomialLevel> levels)
{
    double sum = 0;
    for (const BinomialLevel& level : levels)
        if (level.n > 0)
            sum += mLogM(level.k) + mLogM(level.n - level.k) - mLogM(level.n);
    return sum;
}

// The profile likelihood over the lapse rate: a coarse grid, then a golden-section search
// around the best grid point, each inner fit starting where the last one ended.
InnerFit fitWithLapse(const Problem& problem, Coefficients start, double& lapseOut)
{
    constexpr int gridSteps = 6;
    InnerFit best = scoring(problem, 0, start);
    double bestLapse = 0;
    Coefficients previous = best.c;
    int iterations = best.iterations;
    for (int i = 1; i <= gridSteps; ++i) {
        const double lapse = maxLapse * i / gridSteps;
        InnerFit f = scoring(problem, lapse, previous);
        iterations += f.iterations;
        previous = f.c;
        if (f.logLikelihood > best.logLikelihood) {
            best = f;
            bestLapse = lapse;
        }
    }
    constexpr double invPhi = 0.61803398874989484820;
    const double cell = maxLapse / gridSteps;
    double lo = std::max(0.0, bestLapse - cell), hi = std::min(maxLapse, bestLapse + cell);
    auto at = [&](double lapse) {
        InnerFit f = scoring(problem, lapse, best.c);
        iterations += f.iterations;
        if (f.logLikelihood > best.logLikelihood) {
            best = f;
            bestLapse = lapse;
        }
        return f.logLikelihood;
    };
    double x1 = hi - invPhi * (hi - lo), x2 = lo + invPhi * (hi - lo);
    double f1 = at(x1), f2 = at(x2);
    while (hi - lo > 1e-7) {
        if (f1 < f2) {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + invPhi * (hi - lo);
            f2 = at(x2);
        } else {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - invPhi * (hi - lo);
            f1 = at(x1);
        }
    }
    best.iterations = iterations;
    lapseOut = bestLapse;
    return best;
}

// Fisher scoring on the intercept, the slope and the lapse rate at once, the rate kept in
// [0, maxLapse] (held at a bound while the likelihood climbs beyond it), each step halved
// until the likelihood does not fall. From a start near the answer (a bootstrap refit from
// its condition's fit) it needs a few dozen cheap steps where the profile over the rate
// needs dozens of whole fits. The likelihood with a lapse rate need not be concave: a start
// far from the answer, a non-finite information or no convergence returns converged = false,
// and the caller falls back on the profile.
InnerFit jointLapseScoring(const Problem& problem, Coefficients c, double& lapse)
{
    struct Joint {
        double logLikelihood = 0;
        double g[3] = {0, 0, 0};
        double info[3][3] = {};
        double minAbsEta = std::numeric_limits<double>::infinity();
        bool finite = true;
    };
    auto evaluateJoint = [&problem](Coefficients at, double rate) {
        Joint e;
        const double spread = 1 - 2 * rate;
        for (std::size_t i = 0; i < problem.levels.size(); ++i) {
            const BinomialLevel& level = problem.levels[i];
            if (level.n <= 0)
                continue;
            const double z = problem.z[i];
            const double eta = at.a0 + at.a1 * z;
            e.minAbsEta = std::min(e.minAbsEta, std::fabs(eta));
            const LinkPoint f = evaluateLink(problem.model, eta, rate == 0);
            const double p = rate + spread * f.value, q = rate + spread * f.complement;
            const int longer = level.k, shorter = level.n - level.k;
            if (rate == 0) {
                e.logLikelihood += (longer > 0 ? longer * f.logValue : 0) + (shorter > 0 ? shorter * f.logComplement : 0);
            } else {
                e.logLikelihood += (longer > 0 ? longer * portable::log(p) : 0) + (shorter > 0 ? shorter * portable::log(q) : 0);
            }
            // dp/dθ for θ = (a0, a1, λ), and the score (k − n p) / (p q) · dp/dθ.
            const double d[3] = {spread * f.density, spread * f.density * z, f.complement - f.value};
            const double residual = longer / p - shorter / q; // (k − n p) / (p q)
            const double weight = level.n / (p * q);
            for (int a = 0; a < 3; ++a) {
                e.g[a] += residual * d[a];
                for (int b = 0; b < 3; ++b)
                    e.info[a][b] += weight * d[a] * d[b];
            }
        }
        for (const auto& row : e.info)
            for (double v : row)
                e.finite = e.finite && std::isfinite(v);
        e.finite = e.finite && std::isfinite(e.logLikelihood);
        return e;
    };
    InnerFit fit;
    fit.c = c;
    double rate = std::clamp(lapse, 0.0, maxLapse);
    Joint e = evaluateJoint(fit.c, rate);
    for (fit.iterations = 1; fit.iterations <= maxIterations && e.finite; ++fit.iterations) {
        // The rate stays at a bound that the likelihood would climb beyond.
        const bool rateFree = !((rate <= 0 && e.g[2] <= 0) || (rate >= maxLapse && e.g[2] >= 0));
        double d[3] = {0, 0, 0};
        if (rateFree) {
            // Cramer's rule on the 3 × 3 information (positive definite where finite).
            const auto& m = e.info;
            const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
            if (!(det > 0))
                break;
            for (int col = 0; col < 3; ++col) {
                double r[3][3];
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b)
                        r[a][b] = b == col ? e.g[a] : m[a][b];
                d[col] = (r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                          r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                          r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0])) /
                         det;
            }
        } else {
            const double det = e.info[0][0] * e.info[1][1] - e.info[0][1] * e.info[0][1];
            if (!(det > 0))
                break;
            d[0] = (e.info[1][1] * e.g[0] - e.info[0][1] * e.g[1]) / det;
            d[1] = (e.info[0][0] * e.g[1] - e.info[0][1] * e.g[0]) / det;
        }
        // What the step would gain on a quadratic: Fisher scoring converges only linearly
        // where the rate is poorly determined, but once the gain is below 1e-13 of the
        // log-likelihood every parameter is within about 1e-8 of the top.
        const double gain = e.g[0] * d[0] + e.g[1] * d[1] + e.g[2] * d[2];
        if (gain <= 1e-13 * (1 + std::fabs(e.logLikelihood))) {
            fit.converged = true;
            break;
        }
        Joint next;
        double nextRate = rate;
        Coefficients nextC;
        bool climbed = false;
        for (int halving = 0; halving < maxHalvings; ++halving) {
            nextC = {fit.c.a0 + d[0], fit.c.a1 + d[1]};
            nextRate = std::clamp(rate + d[2], 0.0, maxLapse);
            next = evaluateJoint(nextC, nextRate);
            if (next.finite && next.logLikelihood >= e.logLikelihood - 1e-12 * (1 + std::fabs(e.logLikelihood))) {
                climbed = true;
                break;
            }
            for (double& v : d)
                v /= 2;
        }
        if (!climbed)
            break;
        const double moved = std::max({std::fabs(nextC.a0 - fit.c.a0), std::fabs(nextC.a1 - fit.c.a1),
                                       std::fabs(nextRate - rate)});
        fit.c = nextC;
        rate = nextRate;
        e = next;
        if (moved <= 1e-10 * (1 + std::max(std::fabs(fit.c.a0), std::fabs(fit.c.a1)))) {
            fit.converged = true;
            break;
        }
        // Climbed to a step at every level, or to a slope of hundreds of units per spread of
        // the levels, a step on a level: the step limit decides.
        if (e.minAbsEta > stepEta || std::fabs(fit.c.a1) > 1000) {
            fit.step = true;
            break;
        }
    }
    fit.logLikelihood = e.logLikelihood;
    lapse = rate;
    return fit;
}

// The levels on either side of a step, told by the sign of the linear predictor on the
// scaled levels: in the original units the intercept and slope of a step are huge and their
// sum at a level cancels to noise. Below the step eta has the sign opposite to the slope's.
void placeStep(const Problem& problem, Coefficients c, PsychometricFit& result)
{
    result.stepLow = result.stepHigh = std::numeric_limits<double>::quiet_NaN();
    for (const BinomialLevel& level : problem.levels) {
        if (level.n <= 0)
            continue;
        const double eta = c.a0 + c.a1 * (level.x - problem.scaling.centre) / problem.scaling.scale;
        if (eta * c.a1 < 0 && !(level.x <= result.stepLow))
            result.stepLow = level.x;
        if (eta * c.a1 > 0 && !(level.x >= result.stepHigh))
            result.stepHigh = level.x;
    }
}

// The fit in the original units, from the iteration's on the scaled levels.
PsychometricFit resultOf(const Problem& problem, const InnerFit& fit, double lapse)
{
    const Scaling& s = problem.scaling;
    PsychometricFit result;
    result.converged = fit.converged;
    result.step = fit.step;
    result.iterations = fit.iterations;
    result.lapse = lapse;
    result.slope = fit.c.a1 / s.scale;
    result.intercept = fit.c.a0 - fit.c.a1 * s.centre / s.scale;
    result.flat = result.converged && std::fabs(fit.c.a1) < 1e-8;
    result.pse = result.flat ? std::numeric_limits<double>::quiet_NaN() : s.centre - s.scale * fit.c.a0 / fit.c.a1;
    if (fit.step)
        placeStep(problem, fit.c, result);
    result.logLikelihood = fit.logLikelihood;
    result.deviance = std::max(0.0, 2 * (saturatedLogLikelihood(problem.levels) - fit.logLikelihood));
    return result;
}

// A lapse fit is a maximum only where it does better than every step (the likelihood's
// supremum as the slope grows without bound). Otherwise the answers have no maximum, however
// far the iteration went: a steep "fit" with a finite slope, or one that stopped on its way
// to the step, would be a wild number.
PsychometricFit againstStepLimit(std::span<const BinomialLevel> levels, PsychometricFit fit)
{
    const StepLimit step = bestStepLimit(levels);
    const double tolerance = 1e-9 * (1 + std::fabs(step.logLikelihood));
    if (fit.logLikelihood > step.logLikelihood + tolerance && !fit.step)
        return fit; // a maximum, or where the iteration failed, a finite curve better than any step
    PsychometricFit limit;
    limit.step = true;
    limit.stepLow = step.low;
    limit.stepHigh = step.high;
    limit.stepRising = step.rising;
    limit.lapse = step.lapse;
    limit.logLikelihood = step.logLikelihood;
    limit.iterations = fit.iterations;
    return limit;
}

Coefficients scaledCoefficients(const PsychometricFit& fit, const Scaling& s)
{
    return {fit.intercept + fit.slope * s.centre, fit.slope * s.scale};
}

} // namespace

PsychometricFit fitPsychometric(std::span<const BinomialLevel> levels, const FitSettings& settings,
                                const PsychometricFit* start)
{
    if (settings.method == FitMethod::Firth)
        return fitFirth(levels, settings.model);
    if (classifyLevels(levels).degeneracy != Degeneracy::None)
        return {};
    const Problem problem(levels, settings.model);
    const Coefficients c0 =
        start != nullptr && start->converged ? scaledCoefficients(*start, problem.scaling) : startFromData(problem);
    if (!settings.lapse)
        return resultOf(problem, scoring(problem, 0, c0), 0);
    double lapse = 0;
    InnerFit fit;
    if (start != nullptr && start->converged) {
        lapse = start->lapse;
        fit = jointLapseScoring(problem, c0, lapse);
    }
    if (!fit.converged && !fit.step)
        fit = fitWithLapse(problem, c0, lapse);
    return againstStepLimit(levels, resultOf(problem, fit, lapse));
}

// What a refit needs of its start: the curve at every level, which the counts do not change.
struct PsychometricRefitter::State {
    State(std::span<const BinomialLevel> l, const FitSettings& settings, const PsychometricFit& start)
        : levels(l.begin(), l.end()), problem(levels, settings.model), settings(settings), startFit(start),
          start(scaledCoefficients(start, problem.scaling))
    {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const double eta = this->start.a0 + this->start.a1 * problem.z[i];
            etas.push_back(eta);
            points.push_back(evaluateLink(settings.model, eta, false));
        }
    }

    // The gradient and information at the start for the current counts, without a single
    // exponential.
    Evaluation atStart() const
    {
        Evaluation e;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const BinomialLevel& level = levels[i];
            if (level.n <= 0)
                continue;
            const LinkPoint& f = points[i];
            const double z = problem.z[i];
            const double score = level.k * f.ratio - (level.n - level.k) * f.complementRatio;
            const double weight = observedInformation(settings.model, f, etas[i], level.n, level.k);
            e.minAbsEta = std::min(e.minAbsEta, std::fabs(etas[i]));
            e.g0 += score;
            e.g1 += score * z;
            e.i00 += weight;
            e.i01 += weight * z;
            e.i11 += weight * z * z;
        }
        return e;
    }

    std::vector<BinomialLevel> levels; // the counts change with every refit
    Problem problem;                   // views `levels`
    FitSettings settings;
    PsychometricFit startFit;
    Coefficients start;
    std::vector<double> etas;
    std::vector<LinkPoint> points;
};

PsychometricRefitter::PsychometricRefitter(std::span<const BinomialLevel> levels, const FitSettings& settings,
                                           const PsychometricFit& start)
    : state_(std::make_unique<State>(levels, settings, start))
{
}

PsychometricRefitter::~PsychometricRefitter() = default;

PsychometricFit PsychometricRefitter::refit(std::span<const int> longer)
{
    State& s = *state_;
    for (std::size_t i = 0; i < s.levels.size(); ++i)
        s.levels[i].k = longer[i];
    if (s.settings.method == FitMethod::Firth)
        return fitFirth(s.levels, s.settings.model, &s.startFit); // a maximum for any counts, separated or not
    if (classifyLevels(s.levels).degeneracy != Degeneracy::None)
        return {};
    if (s.settings.lapse) {
        double lapse = s.startFit.lapse;
        InnerFit fit = jointLapseScoring(s.problem, s.start, lapse);
        if (!fit.converged && !fit.step)
            fit = fitWithLapse(s.problem, s.start, lapse);
        return againstStepLimit(s.levels, resultOf(s.problem, fit, lapse));
    }
    const Evaluation first = s.atStart();
    return resultOf(s.problem, scoring(s.problem, 0, s.start, &first), 0);
}

Probability predictedProbability(const PsychometricFit& fit, PsychometricModel model, double x)
{
    const LinkPoint f = evaluateLink(model, fit.intercept + fit.slope * x);
    const double spread = 1 - 2 * fit.lapse;
    return {fit.lapse + spread * f.value, fit.lapse + spread * f.complement};
}
