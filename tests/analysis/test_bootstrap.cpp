// The bootstrap: its random numbers and binomial draws, its percentiles, the same numbers
// for the same seed, intervals that cover the truth as often as they claim, the p-value of
// the deviance, and refits without a maximum counted.
#include <QtTest>

#include <cmath>
#include <vector>

#include "analysis/Bootstrap.h"
#include "analysis/LinkFunction.h"
#include "analysis/RandomStream.h"

namespace {

// Builds one series: level i sits at x = 100 + 10 i, and each level has n judgments of which k[i]
// are counted. Eleven counts therefore give the levels 100, 110, …, 200.
std::vector<BinomialLevel> seriesOf(const QList<int>& k, int n = 10)
{
    std::vector<BinomialLevel> levels;
    for (qsizetype i = 0; i < k.size(); ++i)
        levels.push_back({100.0 + 10 * i, n, k[i]});
    return levels;
}

double binomialProbability(int n, int k, double p)
{
    return std::exp(logFactorial(n) - logFactorial(k) - logFactorial(n - k) + k * std::log(p) +
                    (n - k) * std::log1p(-p));
}

// The chi-square value that a fit at the 1e-4 level stays below (Wilson and Hilferty).
double chiSquareLimit(int df)
{
    // Wilson–Hilferty: df · (1 − a + z√a)³ with a = 2 / (9 df), where z = 3.719 is the normal
    // deviate for the stated level. Example: df = 1 gives a ≈ 0.2222 and 1 − a + z√a ≈ 2.531, so
    // the limit is about 16.21.
    const double z = 3.719, a = 2.0 / (9 * df);
    return df * std::pow(1 - a + z * std::sqrt(a), 3);
}

bool sameSummary(const BootstrapSummary& a, const BootstrapSummary& b)
{
    // Exact equality throughout, because two runs with the same seed must agree bit for bit. The
    // optional fields compare both their presence and their value.
    return a.failures == b.failures && a.pseLow == b.pseLow && a.pseHigh == b.pseHigh && a.jndLow == b.jndLow &&
           a.jndHigh == b.jndHigh && a.pFit == b.pFit;
}

} // namespace

class TestBootstrap : public QObject {
    Q_OBJECT
private slots:
    void seedingFollowsSplitmix64();
    void binomialDrawsFollowTheDistribution_data();
    void binomialDrawsFollowTheDistribution();
    void binomialEdges();
    void logFactorialAcrossTheTableEdge();
    void percentilesAsR();
    void sameSeedSameNumbers();
    void intervalsCoverTheTruth();
    void pValueOfTheDeviance();
    void refitsWithoutMaximumAreCounted();
    void refitsAsFreshFits();
};

// Published splitmix64 outputs for the seeds 0 and 1234567.
void TestBootstrap::seedingFollowsSplitmix64()
{
    // The state is passed by reference and advanced by each call. Each QCOMPARE therefore checks
    // the next output in the sequence, not the same one again.
    std::uint64_t state = 0;
    QCOMPARE(splitmix64(state), 0xE220A8397B1DCDAFull);
    QCOMPARE(splitmix64(state), 0x6E789E6AA1B965F4ull);
    state = 1234567;
    QCOMPARE(splitmix64(state), 6457827717110365317ull);
    QCOMPARE(splitmix64(state), 3203168211198807973ull);
    QCOMPARE(splitmix64(state), 9817491932198370423ull);
}

void TestBootstrap::binomialDrawsFollowTheDistribution_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("p");
    QTest::newRow("one series' level") << 10 << 0.3;
    QTest::newRow("near 1, from the complement") << 10 << 0.97;
    QTest::newRow("a single judgment") << 1 << 0.5;
    QTest::newRow("a class pooled, even") << 1000 << 0.5;
    QTest::newRow("many, rare") << 200 << 0.01;
    QTest::newRow("very many") << 100000 << 0.2;
}

// Chi-square of 200,000 draws against the probabilities, the tails pooled into cells of
// at least 20 expected draws.
void TestBootstrap::binomialDrawsFollowTheDistribution()
{
    QFETCH(int, n);
    QFETCH(double, p);
    // The complement is passed on its own, as 1 − p, beside p.
    const BinomialSampler sampler(n, p, 1 - p);
    RandomStream random(20240601);
    constexpr int draws = 200000;
    // One tally per possible outcome, 0 to n. The range check below guards these indices.
    std::vector<int> observed(n + 1);
    for (int i = 0; i < draws; ++i) {
        const int k = sampler.draw(random);
        QVERIFY(k >= 0 && k <= n);
        ++observed[k];
    }
    // Consecutive outcomes are pooled until the pooled cell expects at least 20 draws. The last
    // cell is closed at k == n whatever its size, so the upper tail may stay small.
    double chi = 0, expectedCell = 0, observedCell = 0;
    int cells = 0;
    for (int k = 0; k <= n; ++k) {
        expectedCell += draws * binomialProbability(n, k, p);
        observedCell += observed[k];
        if (expectedCell >= 20 || k == n) {
            // The floor keeps the division finite when the last pooled cell's expected count
            // underflows to 0.
            chi += (observedCell - expectedCell) * (observedCell - expectedCell) / std::max(expectedCell, 1e-300);
            ++cells;
            expectedCell = observedCell = 0;
        }
    }
    // At least two cells are needed for the df = cells − 1 below to be positive. Example: n = 1, p
    // = 0.5 gives two cells of 100,000 each and df = 1.
    QVERIFY(cells >= 2);
    QVERIFY2(chi < chiSquareLimit(cells - 1),
             qPrintable(QString("chi-square %1 over %2 cells").arg(chi).arg(cells)));
}

void TestBootstrap::binomialEdges()
{
    RandomStream random(7);
    // n = 0 can only give 0; p = 0 can only give 0; p = 1 can only give n. Each is drawn 100 times
    // to catch any draw that strays.
    const BinomialSampler none(0, 0.5, 0.5), never(10, 0, 1), always(10, 1, 0);
    const BinomialSampler tiny(1000, 1e-300, 1); // the mode's probability near 1, no underflow
    for (int i = 0; i < 100; ++i) {
        QCOMPARE(none.draw(random), 0);
        QCOMPARE(never.draw(random), 0);
        QCOMPARE(always.draw(random), 10);
        QCOMPARE(tiny.draw(random), 0);
    }
}

void TestBootstrap::logFactorialAcrossTheTableEdge()
{
    // The tolerance is relative, but absolute 1e-13 where lgamma(n + 1) is below 1, as for n = 0
    // and 1, where the log-factorial is 0.
    for (int n : {0, 1, 10, 255, 256, 257, 1000, 1000000})
        QVERIFY2(std::fabs(logFactorial(n) - std::lgamma(n + 1.0)) <= 1e-13 * std::max(1.0, std::lgamma(n + 1.0)),
                 qPrintable(QString::number(n)));
}

// R: quantile(c(3.2, 1.5, 9.75, 4, 4, 7.1, 0.2), c(0.025, 0.5, 0.975)) gives 0.395, 4, 9.3525.
void TestBootstrap::percentilesAsR()
{
    // R's default quantile: h = (N − 1) p, then linear interpolation between sorted[floor h] and
    // the next value. For p = 0.025, h = 0.15, giving 0.2 + 0.15 · 1.3 = 0.395. For p = 0.975, h =
    // 5.85, giving 7.1 + 0.85 · 2.65 = 9.3525.
    const std::vector<double> sorted{0.2, 1.5, 3.2, 4, 4, 7.1, 9.75};
    QVERIFY(std::fabs(sortedQuantile(sorted, 0.025) - 0.395) < 1e-12);
    QCOMPARE(sortedQuantile(sorted, 0.5), 4.0);
    QVERIFY(std::fabs(sortedQuantile(sorted, 0.975) - 9.3525) < 1e-12);
    // With a single value, every quantile is that value.
    QCOMPARE(sortedQuantile(std::vector<double>{5}, 0.975), 5.0);
}

void TestBootstrap::sameSeedSameNumbers()
{
    const auto levels = seriesOf({10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0});
    for (FitSettings settings : {FitSettings{PsychometricModel::Logistic, false},
                                 FitSettings{PsychometricModel::Normal, false},
                                 FitSettings{PsychometricModel::Logistic, true}}) {
        const PsychometricFit fit = fitPsychometric(levels, settings);
        QVERIFY(fit.converged);
        // The lapse setting is run with 200 samples; the other two settings with 2000.
        const int samples = settings.lapse ? 200 : 2000;
        const BootstrapSummary a = bootstrapFit(levels, fit, settings, samples, 42);
        const BootstrapSummary b = bootstrapFit(levels, fit, settings, samples, 42);
        // Seed 43 checks that the seed reaches the draws: at least one PSE bound must change.
        const BootstrapSummary c = bootstrapFit(levels, fit, settings, samples, 43);
        QVERIFY(a.pseLow && a.pseHigh && a.jndLow && a.jndHigh && a.pFit);
        QVERIFY(sameSummary(a, b));
        QVERIFY(a.pseLow != c.pseLow || a.pseHigh != c.pseHigh);
        // The percentile interval of the PSE must strictly contain the fitted PSE.
        QVERIFY(*a.pseLow < fit.pse && fit.pse < *a.pseHigh);
        QCOMPARE(a.samples, samples);
    }
}

// Counts drawn from a known curve, 11 levels × 10 judgments: the 95 % percentile
// intervals hold the true PSE and JND about as often as they claim.
void TestBootstrap::intervalsCoverTheTruth()
{
    constexpr double truePse = 152, trueSlope = -0.1;
    // With slope −0.1, the true JND is ten times the logistic curve's quartile distance.
    const double trueJnd = quartileDistance(PsychometricModel::Logistic) / -trueSlope;
    const FitSettings settings{PsychometricModel::Logistic, false};
    std::vector<BinomialSampler> truth;
    // Eleven levels with counts of 0 for now. The k values are overwritten in each experiment
    // before any fit.
    auto levels = seriesOf(QList<int>(11, 0));
    for (const BinomialLevel& level : levels) {
        // Each level's sampler uses the curve's probability at eta = slope · (x − PSE). Example:
        // at x = 152, eta is 0 and the probability is one half.
        const LinkPoint f = evaluateLink(PsychometricModel::Logistic, trueSlope * (level.x - truePse));
        truth.emplace_back(level.n, f.value, f.complement);
    }
    RandomStream random(99);
    constexpr int experiments = 200;
    int measured = 0, pseCovered = 0, jndCovered = 0;
    for (int e = 0; e < experiments; ++e) {
        for (std::size_t l = 0; l < levels.size(); ++l)
            levels[l].k = truth[l].draw(random);
        const PsychometricFit fit = fitPsychometric(levels, settings);
        // Experiments whose fit or bootstrap yields nothing are skipped. The check below allows at
        // most a tenth of them to drop out.
        if (!fit.converged)
            continue;
        // A different seed per experiment keeps the bootstrap draws independent of each other.
        const BootstrapSummary s = bootstrapFit(levels, fit, settings, 400, 1000 + e);
        if (!s.pseLow)
            continue;
        ++measured;
        pseCovered += *s.pseLow <= truePse && truePse <= *s.pseHigh;
        jndCovered += *s.jndLow <= trueJnd && trueJnd <= *s.jndHigh;
    }
    QVERIFY(measured > experiments * 9 / 10);
    const double pseRate = double(pseCovered) / measured, jndRate = double(jndCovered) / measured;
    // With about 200 experiments and a true rate of 0.95, the standard error is about √(0.95 ·
    // 0.05 / 200) ≈ 0.015. The lower bound of 0.88 therefore sits some four standard errors below
    // the nominal rate.
    QVERIFY2(pseRate > 0.88 && pseRate < 0.99, qPrintable(QString("PSE covered %1").arg(pseRate)));
    QVERIFY2(jndRate > 0.85 && jndRate < 0.99, qPrintable(QString("JND covered %1").arg(jndRate)));
}

// Counts the curve explains leave a large p; counts that zigzag about it a small one.
void TestBootstrap::pValueOfTheDeviance()
{
    const FitSettings settings{PsychometricModel::Logistic, false};
    const auto good = seriesOf({10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0});
    const auto zigzag = seriesOf({10, 10, 10, 2, 9, 5, 1, 8, 0, 0, 0});
    const PsychometricFit goodFit = fitPsychometric(good, settings);
    const PsychometricFit zigzagFit = fitPsychometric(zigzag, settings);
    // The same seed is used for both series, so the difference in p comes from the counts alone.
    const BootstrapSummary g = bootstrapFit(good, goodFit, settings, 2000, 5);
    const BootstrapSummary z = bootstrapFit(zigzag, zigzagFit, settings, 2000, 5);
    QVERIFY2(*g.pFit > 0.5, qPrintable(QString::number(*g.pFit)));
    QVERIFY2(*z.pFit < 0.01, qPrintable(QString::number(*z.pFit)));
    QVERIFY(*z.pFit > 0); // never 0: the observed counts count as one of the samples
}

// A steep curve: many drawn series are separated and have no maximum. They are counted,
// and the intervals come from the rest.
void TestBootstrap::refitsWithoutMaximumAreCounted()
{
    const FitSettings settings{PsychometricModel::Logistic, false};
    const auto steep = seriesOf({10, 10, 10, 10, 9, 2, 0, 0, 0, 0, 0});
    const PsychometricFit fit = fitPsychometric(steep, settings);
    QVERIFY(fit.converged);
    const BootstrapSummary s = bootstrapFit(steep, fit, settings, 1000, 11);
    // Failures must occur, but not in all 1000 refits; otherwise no interval could be formed.
    QVERIFY2(s.failures > 50 && s.failures < 1000, qPrintable(QString::number(s.failures)));
    // The PSE interval must exist and stay within 140–160.
    QVERIFY(s.pseLow && *s.pseLow >= 140 && *s.pseHigh <= 160);
}

// A refit begun from the cached start gives what a fresh fit from that start gives.
void TestBootstrap::refitsAsFreshFits()
{
    const auto levels = seriesOf({10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0});
    const QList<QList<int>> drawn{{10, 9, 9, 8, 8, 4, 3, 1, 1, 0, 0},
                                  {10, 10, 10, 10, 10, 10, 0, 0, 0, 0, 0}, // separated: no fit
                                  {9, 10, 9, 9, 7, 5, 3, 2, 1, 0, 1},
                                  {0, 1, 1, 2, 4, 5, 6, 8, 9, 9, 10}}; // reversed
    for (FitSettings settings : {FitSettings{PsychometricModel::Logistic, false},
                                 FitSettings{PsychometricModel::Normal, false},
                                 FitSettings{PsychometricModel::Normal, true}}) {
        const PsychometricFit start = fitPsychometric(levels, settings);
        // One refitter, built from the original levels and the start fit, serves all four drawn
        // series. Any state one refit leaves behind, including the separated one's failure, would
        // show as a mismatch in the next refit.
        PsychometricRefitter refitter(levels, settings, start);
        for (const QList<int>& k : drawn) {
            auto counts = levels;
            std::vector<int> longer;
            for (std::size_t i = 0; i < counts.size(); ++i) {
                // The refit receives only the k counts; the fresh fit receives full levels with
                // the same x and n.
                counts[i].k = k[static_cast<qsizetype>(i)];
                longer.push_back(counts[i].k);
            }
            // The fresh fit is passed the same start, so both fits begin at one point.
            const PsychometricFit fresh = fitPsychometric(counts, settings, &start);
            const PsychometricFit refit = refitter.refit(longer);
            QCOMPARE(refit.converged, fresh.converged);
            // When the fresh fit has no maximum, only the agreement on that is checked.
            if (!fresh.converged)
                continue;
            QVERIFY(std::fabs(refit.slope - fresh.slope) <= 1e-9 * std::fabs(fresh.slope));
            QVERIFY(std::fabs(refit.pse - fresh.pse) <= 1e-9 * std::fabs(fresh.pse));
            // Deviance and lapse may be 0, so their tolerances are absolute there. The lapse stays
            // 0 whenever the lapse setting is off.
            QVERIFY(std::fabs(refit.deviance - fresh.deviance) <= 1e-9 * (1 + fresh.deviance));
            QVERIFY(std::fabs(refit.lapse - fresh.lapse) <= 1e-9);
        }
    }
}

QTEST_GUILESS_MAIN(TestBootstrap)
#include "test_bootstrap.moc"
