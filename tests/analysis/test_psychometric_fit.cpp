// The fitting core: published and R's answers, the counts that have no maximum, the
// symmetries every fit must have, the far tails of the two curves, the lapse rate.
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/LinkFunction.h"
#include "analysis/PsychometricFit.h"
#include "LikelihoodProfile.h"

// Registered so that a QTest data column can hold a vector of levels.
Q_DECLARE_METATYPE(std::vector<BinomialLevel>)

namespace {

using Counts = QList<int>;

// The beetle mortality data of Dobson's GLM text: dose, beetles, killed.
const QList<double> beetleDose{1.6907, 1.7242, 1.7552, 1.7842, 1.8113, 1.8369, 1.8610, 1.8839};
// Beetles exposed at each dose, in dose order.
const Counts beetleN{59, 60, 62, 56, 63, 59, 62, 60};
// Beetles killed, in the same order.
const Counts beetleK{6, 13, 18, 28, 52, 53, 61, 60};

// The comparison lengths of one series, 100 to 200 in steps of 10.
QList<double> seriesLengths()
{
    QList<double> x;
    for (int i = 0; i <= 10; ++i)
        x << 100.0 + 10 * i;
    return x;
}

std::vector<BinomialLevel> levelsOf(const QList<double>& x, const Counts& n, const Counts& k)
{
    // Indexes n and k by x's position, so both must be at least as long as x.
    std::vector<BinomialLevel> levels;
    for (qsizetype i = 0; i < x.size(); ++i)
        levels.push_back({x[i], n[i], k[i]});
    return levels;
}

std::vector<BinomialLevel> seriesOf(const Counts& k, int n = 10)
{
    // Every level gets the same n. k needs eleven entries, one per length in seriesLengths.
    return levelsOf(seriesLengths(), Counts(k.size(), n), k);
}

PsychometricModel modelNamed(const QString& name)
{
    // Only "probit" selects the normal curve; any other name selects the logistic.
    return name == "probit" ? PsychometricModel::Normal : PsychometricModel::Logistic;
}

bool closeRelative(double actual, double expected, double tolerance)
{
    // Purely relative, so an expected value of 0 passes only on exact equality.
    return std::fabs(actual - expected) <= tolerance * std::fabs(expected);
}

QByteArray compared(const char* what, double actual, double expected)
{
    // Fifteen significant digits, enough to show where a value leaves the tolerance.
    return QByteArray(what) + ": " + QByteArray::number(actual, 'g', 15) + " against " +
           QByteArray::number(expected, 'g', 15);
}

} // namespace

class TestPsychometricFit : public QObject {
    Q_OBJECT
private slots:
    void matchesR_data();
    void matchesR();
    void matchesDobsonsPublishedFigures();
    void degenerateCounts_data();
    void degenerateCounts();
    void shiftAndMirror_data();
    void shiftAndMirror();
    void farTails_data();
    void farTails();
    void normalTailSeriesJoinsTheDirectFormula();
    void hugeCountsStayFinite();
    void lapseMatchesDirectMaximisation_data();
    void lapseMatchesDirectMaximisation();
    void lapseKeepsCleanCountsAsTheyAre();
    void lapseOnAStepHasNoMaximum();
    void lapseAgainstTheProfileOverGrowingSlopes_data();
    void lapseAgainstTheProfileOverGrowingSlopes();
};

// R 4.2's glm(cbind(k, n - k) ~ x, family = binomial(link)) with its default control,
// numbers printed with 15 digits; pse = −b0 / b1.
void TestPsychometricFit::matchesR_data()
{
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<Counts>("n");
    QTest::addColumn<Counts>("k");
    QTest::addColumn<QString>("link");
    QTest::addColumn<double>("b0");
    QTest::addColumn<double>("b1");
    QTest::addColumn<double>("deviance");

    const QList<double> x = seriesLengths();
    const Counts ten(11, 10);
    const Counts uneven{20, 20, 20, 15, 15, 15, 15, 10, 10, 5, 5};
    const Counts typical{10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0};
    const Counts shallow{10, 9, 9, 8, 8, 8, 7, 7, 6, 6, 6};
    const Counts rising{0, 1, 1, 2, 4, 5, 6, 8, 9, 9, 10};
    const Counts unevenK{20, 18, 17, 12, 9, 6, 4, 1, 2, 0, 0};

    QTest::newRow("beetle, logit") << beetleDose << beetleN << beetleK << "logit" << -60.7174545613749
                                   << 34.2703257339998 << 11.2322310974193;
    QTest::newRow("beetle, probit") << beetleDose << beetleN << beetleK << "probit" << -34.9352660820945
                                    << 19.7279379004199 << 10.1197581130793;
    QTest::newRow("a typical series, logit") << x << ten << typical << "logit" << 13.7953714581653
                                             << -0.091352326347593 << 2.24153674130661;
    QTest::newRow("a typical series, probit") << x << ten << typical << "probit" << 7.85820037940014
                                              << -0.0520353010295662 << 1.74238266824959;
    QTest::newRow("shallow, PSE beyond the levels, logit") << x << ten << shallow << "logit" << 4.95265602004864
                                                           << -0.0242050813239321 << 2.28492435784745;
    QTest::newRow("shallow, PSE beyond the levels, probit") << x << ten << shallow << "probit" << 2.93623578967603
                                                            << -0.0142897019245678 << 2.08417258245219;
    QTest::newRow("answers reversed, logit") << x << ten << rising << "logit" << -10.194143868585
                                             << 0.0679609591239003 << 2.14447180682341;
    QTest::newRow("answers reversed, probit") << x << ten << rising << "probit" << -5.91537611601144
                                              << 0.0394358407734096 << 1.88342651412919;
    QTest::newRow("uneven counts per level, logit") << x << uneven << unevenK << "logit" << 10.4783017808697
                                                    << -0.0716819112683772 << 4.20040484890049;
    QTest::newRow("uneven counts per level, probit") << x << uneven << unevenK << "probit" << 6.06522807068619
                                                     << -0.0414668229821366 << 3.9939434111326;
}

void TestPsychometricFit::matchesR()
{
    QFETCH(QList<double>, x);
    QFETCH(Counts, n);
    QFETCH(Counts, k);
    QFETCH(QString, link);
    QFETCH(double, b0);
    QFETCH(double, b1);
    QFETCH(double, deviance);

    // Lapse off; each estimate is checked to 1e-6 relative to R's.
    const PsychometricFit fit = fitPsychometric(levelsOf(x, n, k), {modelNamed(link), false});
    QVERIFY(fit.converged);
    QVERIFY2(closeRelative(fit.intercept, b0, 1e-6), compared("b0", fit.intercept, b0));
    QVERIFY2(closeRelative(fit.slope, b1, 1e-6), compared("b1", fit.slope, b1));
    QVERIFY2(closeRelative(fit.deviance, deviance, 1e-6), compared("deviance", fit.deviance, deviance));
    // The PSE is checked against −b0 / b1 derived from R's coefficients, not as a separate figure.
    QVERIFY2(closeRelative(fit.pse, -b0 / b1, 1e-6), compared("pse", fit.pse, -b0 / b1));
}

// The figures as Dobson prints them, to their last printed digit.
void TestPsychometricFit::matchesDobsonsPublishedFigures()
{
    const auto beetles = levelsOf(beetleDose, beetleN, beetleK);
    const PsychometricFit logit = fitPsychometric(beetles, {PsychometricModel::Logistic, false});
    // Rounded to the digits the text prints. Example: −60.7174545… · 1000 rounds to −60717, giving
    // −60.717.
    QCOMPARE(std::round(logit.intercept * 1000) / 1000, -60.717);
    QCOMPARE(std::round(logit.slope * 1000) / 1000, 34.270);
    QCOMPARE(std::round(logit.deviance * 1000) / 1000, 11.232);
    // The PSE is printed to five decimals: 60.7174545 / 34.2703257 ≈ 1.77172.
    QCOMPARE(std::round(logit.pse * 100000) / 100000, 1.77172);
    const PsychometricFit probit = fitPsychometric(beetles, {PsychometricModel::Normal, false});
    QCOMPARE(std::round(probit.intercept * 1000) / 1000, -34.935);
    QCOMPARE(std::round(probit.slope * 1000) / 1000, 19.728);
    QCOMPARE(std::round(probit.deviance * 1000) / 1000, 10.120);
    QCOMPARE(std::round(probit.pse * 100000) / 100000, 1.77085);
}

// Counts whose likelihood has no maximum: named from the counts alone, and the fit never
// returns a number for them, with or without the lapse rate.
void TestPsychometricFit::degenerateCounts_data()
{
    QTest::addColumn<std::vector<BinomialLevel>>("levels");
    QTest::addColumn<int>("degeneracy");
    QTest::addColumn<bool>("rising");

    // The lambda stores the Degeneracy as an int for the data column.
    auto row = [](const char* name, std::vector<BinomialLevel> levels, Degeneracy d, bool rising) {
        QTest::newRow(name) << levels << static_cast<int>(d) << rising;
    };
    row("all 大", seriesOf({10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10}), Degeneracy::AllLonger, false);
    row("all 小", seriesOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Degeneracy::AllShorter, false);
    row("one series of eleven, separated", seriesOf({1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}, 1),
        Degeneracy::CompleteSeparation, false);
    // A single gap level between all "longer" and all "shorter" is still complete separation.
    row("separated with a gap between", levelsOf({100, 150, 200}, {10, 10, 10}, {10, 10, 0}),
        Degeneracy::CompleteSeparation, false);
    // One mixed level, 4 of 10 at 150, with all "longer" below it and all "shorter" above, is
    // quasi-separation.
    row("one mixed level at the threshold", seriesOf({10, 10, 10, 10, 10, 4, 0, 0, 0, 0, 0}),
        Degeneracy::QuasiSeparation, false);
    row("separated the reversed way", seriesOf({0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10}),
        Degeneracy::CompleteSeparation, true);
    row("quasi-separated the reversed way", seriesOf({0, 0, 0, 0, 0, 5, 10, 10, 10, 10, 10}),
        Degeneracy::QuasiSeparation, true);
    row("both answers, one level only", levelsOf({150}, {10}, {3}), Degeneracy::SingleLevel, false);
    // The level with n = 0 is ignored, leaving 100 all "longer" and 200 all "shorter", which is
    // separated.
    row("a level without judgments does not count", levelsOf({100, 150, 200}, {10, 0, 10}, {10, 0, 0}),
        Degeneracy::CompleteSeparation, false);
    // Not degenerate: the fit has its maximum.
    row("two mixed levels", levelsOf({100, 200}, {10, 10}, {7, 3}), Degeneracy::None, false);
    // A single "longer" at 200 crosses the threshold and breaks the separation.
    row("one answer across the threshold", seriesOf({10, 10, 10, 10, 10, 0, 0, 0, 0, 0, 1}), Degeneracy::None,
        false);
    // Two neighbouring mixed levels, 9 and 1, overlap, so a maximum exists.
    row("mixed level and its neighbour overlap", seriesOf({10, 10, 10, 10, 9, 1, 0, 0, 0, 0, 0}), Degeneracy::None,
        false);
}

void TestPsychometricFit::degenerateCounts()
{
    QFETCH(std::vector<BinomialLevel>, levels);
    QFETCH(int, degeneracy);
    QFETCH(bool, rising);

    // The classification reads only the counts, before any fit.
    const LevelShape shape = classifyLevels(levels);
    QCOMPARE(static_cast<int>(shape.degeneracy), degeneracy);
    QCOMPARE(shape.rising, rising);
    // Both curves are run, with and without a lapse rate, on every row.
    for (PsychometricModel model : {PsychometricModel::Logistic, PsychometricModel::Normal})
        for (bool lapse : {false, true}) {
            const PsychometricFit fit = fitPsychometric(levels, {model, lapse});
            if (degeneracy != static_cast<int>(Degeneracy::None)) {
                QVERIFY(!fit.converged);
                continue;
            }
            // With a lapse rate one stray answer may be better explained by a step.
            QVERIFY(fit.converged || (lapse && fit.step));
            if (fit.converged) {
                QVERIFY(std::isfinite(fit.pse));
                // A converged PSE must lie within 100 of the outermost levels.
                QVERIFY(fit.pse > levels.front().x - 100 && fit.pse < levels.back().x + 100);
            }
        }
}

// Shifting every level shifts the PSE by as much and leaves slope and deviance; swapping
// "大" and "小" mirrors the curve: intercept and slope change sign, PSE and deviance stay.
void TestPsychometricFit::shiftAndMirror_data()
{
    QTest::addColumn<std::vector<BinomialLevel>>("levels");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("lapse");

    const auto typical = seriesOf({10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0});
    const auto steep = seriesOf({10, 10, 10, 10, 9, 2, 0, 0, 0, 0, 0});
    const auto beetles = levelsOf(beetleDose, beetleN, beetleK);
    const auto lapsed = seriesOf({9, 10, 9, 9, 7, 5, 3, 2, 1, 0, 1});
    QTest::newRow("typical, logit") << typical << "logit" << false;
    QTest::newRow("typical, probit") << typical << "probit" << false;
    QTest::newRow("steep, logit") << steep << "logit" << false;
    QTest::newRow("steep, probit") << steep << "probit" << false;
    QTest::newRow("beetles, logit") << beetles << "logit" << false;
    QTest::newRow("stray answers with a lapse rate, logit") << lapsed << "logit" << true;
    QTest::newRow("stray answers with a lapse rate, probit") << lapsed << "probit" << true;
}

void TestPsychometricFit::shiftAndMirror()
{
    QFETCH(std::vector<BinomialLevel>, levels);
    QFETCH(QString, link);
    QFETCH(bool, lapse);
    const FitSettings settings{modelNamed(link), lapse};
    const PsychometricFit fit = fitPsychometric(levels, settings);
    QVERIFY(fit.converged);
    // Scales the PSE tolerance to the levels' range. For the beetles the range is 0.1932, so the
    // bound is about 1.9e-8.
    const double spread = levels.back().x - levels.front().x;

    // 1e5 moves the levels far from zero compared with their spread.
    for (double shift : {37.5, -1000.0, 1e5}) {
        auto moved = levels;
        for (BinomialLevel& level : moved)
            level.x += shift;
        const PsychometricFit f = fitPsychometric(moved, settings);
        QVERIFY(f.converged);
        QVERIFY2(std::fabs(f.pse - (fit.pse + shift)) < 1e-7 * spread, compared("pse", f.pse, fit.pse + shift));
        QVERIFY2(closeRelative(f.slope, fit.slope, 1e-7), compared("slope", f.slope, fit.slope));
        QVERIFY2(std::fabs(f.deviance - fit.deviance) < 1e-8, compared("deviance", f.deviance, fit.deviance));
        QVERIFY(std::fabs(f.lapse - fit.lapse) < 1e-6);
    }

    auto mirrored = levels;
    for (BinomialLevel& level : mirrored)
        level.k = level.n - level.k;
    const PsychometricFit m = fitPsychometric(mirrored, settings);
    QVERIFY(m.converged);
    QVERIFY2(closeRelative(m.intercept, -fit.intercept, 1e-7), compared("b0", m.intercept, -fit.intercept));
    QVERIFY2(closeRelative(m.slope, -fit.slope, 1e-7), compared("b1", m.slope, -fit.slope));
    QVERIFY2(std::fabs(m.pse - fit.pse) < 1e-7 * spread, compared("pse", m.pse, fit.pse));
    QVERIFY2(std::fabs(m.deviance - fit.deviance) < 1e-8, compared("deviance", m.deviance, fit.deviance));
    QVERIFY(std::fabs(m.lapse - fit.lapse) < 1e-6);
}

// ln F and ln (1 − F) far out, against R's plogis and pnorm with log.p = TRUE.
void TestPsychometricFit::farTails_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<double>("eta");
    QTest::addColumn<double>("logValue");
    QTest::addColumn<double>("logComplement");

    QTest::newRow("logistic, far below") << "logit" << -800.0 << -800.0 << 0.0;
    QTest::newRow("logistic, above") << "logit" << 40.0 << -4.2483542552915889e-18 << -40.0;
    QTest::newRow("normal, beyond the series' start") << "probit" << -40.0 << -804.6084420137538 << 0.0;
    QTest::newRow("normal, just past the series' start") << "probit" << -30.5 << -469.46273732291212 << 0.0;
    QTest::newRow("normal, before the series") << "probit" << -10.0 << -53.23128515051247 << -7.6198530241605269e-24;
    QTest::newRow("normal, far above") << "probit" << 40.0 << 0.0 << -804.6084420137538;
}

void TestPsychometricFit::farTails()
{
    QFETCH(QString, link);
    QFETCH(double, eta);
    QFETCH(double, logValue);
    QFETCH(double, logComplement);
    const LinkPoint p = evaluateLink(modelNamed(link), eta);
    // Relative to the expected value, but absolute 1e-13 where |e| is below 1, as for the rows
    // expecting 0.
    auto close = [](double a, double e) { return std::fabs(a - e) <= 1e-13 * std::max(1.0, std::fabs(e)); };
    QVERIFY2(close(p.logValue, logValue), compared("ln F", p.logValue, logValue));
    QVERIFY2(close(p.logComplement, logComplement), compared("ln (1 - F)", p.logComplement, logComplement));
    // The ratios must stay finite even where F or 1 − F underflows.
    QVERIFY(std::isfinite(p.ratio) && std::isfinite(p.complementRatio));
}

// Where the normal's tail switches from the direct formula to the series, both agree.
void TestPsychometricFit::normalTailSeriesJoinsTheDirectFormula()
{
    // These two points sit just either side of eta = −30, one micro-unit inside and one outside.
    const LinkPoint inside = evaluateLink(PsychometricModel::Normal, -29.999999);
    const LinkPoint outside = evaluateLink(PsychometricModel::Normal, -30.000001);
    QVERIFY2(std::fabs(inside.ratio - outside.ratio) < 1e-5, compared("φ/Φ", inside.ratio, outside.ratio));
    QVERIFY2(std::fabs(inside.logValue - outside.logValue) < 1e-4, compared("ln Φ", inside.logValue, outside.logValue));
    // φ(t)/Φ(t) behaves like |t| far out.
    QVERIFY(std::fabs(evaluateLink(PsychometricModel::Normal, -1e4).ratio - 1e4) < 1e-3);
}

// A million judgments a level, almost separated: a finite, steep fit.
void TestPsychometricFit::hugeCountsStayFinite()
{
    // The counts are symmetric about x = 1 (999999, 500000, 1 of a million), so the PSE must be 1.
    const auto levels = levelsOf({0, 1, 2}, {1000000, 1000000, 1000000}, {999999, 500000, 1});
    for (PsychometricModel model : {PsychometricModel::Logistic, PsychometricModel::Normal}) {
        const PsychometricFit fit = fitPsychometric(levels, {model, false});
        QVERIFY(fit.converged);
        QVERIFY2(std::fabs(fit.pse - 1) < 1e-9, compared("pse", fit.pse, 1));
        // The logit of 999999 / 1e6 is about 13.8 at a distance of 1, and the probit about 4.75.
        // Both slopes therefore fall below −4.
        QVERIFY(fit.slope < -4 && std::isfinite(fit.deviance));
    }
}

// The lapse model against R's optim (BFGS on the intercept and slope, optimize over the
// lapse rate in [0, 0.06]); R's own precision there is about 1e-7.
void TestPsychometricFit::lapseMatchesDirectMaximisation_data()
{
    QTest::addColumn<Counts>("k");
    QTest::addColumn<QString>("link");
    QTest::addColumn<double>("b0");
    QTest::addColumn<double>("b1");
    QTest::addColumn<double>("lapse");
    QTest::addColumn<double>("logLikelihood"); // with the binomial coefficients left out

    const Counts strays{9, 10, 9, 9, 7, 5, 3, 2, 1, 0, 1};
    const Counts twoStrays{10, 10, 10, 10, 9, 1, 0, 0, 0, 0, 2};
    QTest::newRow("stray answers at both ends, logit") << strays << "logit" << 15.9592683013 << -0.105693779263
                                                       << 0.0508040695682 << -42.2344303123;
    QTest::newRow("stray answers at both ends, probit") << strays << "probit" << 9.44967836339 << -0.0625439553898
                                                        << 0.0553544519922 << -42.1587934071;
    QTest::newRow("steep with strays at the end, logit") << twoStrays << "logit" << 71.2937917008 << -0.491681322074
                                                         << 0.0223349247764 << -16.1055816715;
    QTest::newRow("steep with strays at the end, probit") << twoStrays << "probit" << 40.5002928264
                                                          << -0.279312364335 << 0.0222273699578 << -16.0928702275;
}

void TestPsychometricFit::lapseMatchesDirectMaximisation()
{
    QFETCH(Counts, k);
    QFETCH(QString, link);
    QFETCH(double, b0);
    QFETCH(double, b1);
    QFETCH(double, lapse);
    QFETCH(double, logLikelihood);
    const PsychometricFit fit = fitPsychometric(seriesOf(k), {modelNamed(link), true});
    QVERIFY(fit.converged);
    // The 1e-5 tolerance leaves room for R's own precision of about 1e-7. The log-likelihood is
    // held to 1e-9.
    QVERIFY2(closeRelative(fit.intercept, b0, 1e-5), compared("b0", fit.intercept, b0));
    QVERIFY2(closeRelative(fit.slope, b1, 1e-5), compared("b1", fit.slope, b1));
    QVERIFY2(closeRelative(fit.lapse, lapse, 1e-5), compared("lapse", fit.lapse, lapse));
    QVERIFY2(closeRelative(fit.logLikelihood, logLikelihood, 1e-9), compared("ln L", fit.logLikelihood, logLikelihood));
    const PsychometricFit plain = fitPsychometric(seriesOf(k), {modelNamed(link), false});
    // The plain fit is the lapse model with the rate at 0, so the lapse fit's likelihood can never
    // be lower.
    QVERIFY(fit.logLikelihood >= plain.logLikelihood);
}

// Counts the plain curve explains fully keep the lapse rate at 0 and the plain fit.
void TestPsychometricFit::lapseKeepsCleanCountsAsTheyAre()
{
    const auto beetles = levelsOf(beetleDose, beetleN, beetleK);
    for (PsychometricModel model : {PsychometricModel::Logistic, PsychometricModel::Normal}) {
        const PsychometricFit plain = fitPsychometric(beetles, {model, false});
        const PsychometricFit fit = fitPsychometric(beetles, {model, true});
        QVERIFY(fit.converged);
        // Exactly 0, not merely small.
        QCOMPARE(fit.lapse, 0.0);
        QVERIFY2(closeRelative(fit.slope, plain.slope, 1e-9), compared("b1", fit.slope, plain.slope));
    }
}

// All "大" up to 140, all "小" from 150, one stray "大" at 200: with a lapse rate the
// likelihood keeps growing towards a step between 140 and 150.
void TestPsychometricFit::lapseOnAStepHasNoMaximum()
{
    const auto levels = seriesOf({10, 10, 10, 10, 10, 0, 0, 0, 0, 0, 1});
    for (PsychometricModel model : {PsychometricModel::Logistic, PsychometricModel::Normal}) {
        const PsychometricFit fit = fitPsychometric(levels, {model, true});
        QVERIFY(!fit.converged);
        QVERIFY(fit.step);
        // The bracket is the last all-"longer" level and the first all-"shorter" level.
        QCOMPARE(fit.stepLow, 140.0);
        QCOMPARE(fit.stepHigh, 150.0);
        // The plain fit still converges, because the stray "longer" at 200 breaks the separation.
        QVERIFY(fitPsychometric(levels, {model, false}).converged);
    }
}


// Whether a lapse fit has a maximum, told by a tool that knows nothing of the fit: the
// profile of the likelihood over growing slopes (either sign). Without a maximum it only
// climbs towards the best step, which the fit reports with its bracket; with one, the fit's
// likelihood tops every slope's and the steepest slopes fall short of it.
void TestPsychometricFit::lapseAgainstTheProfileOverGrowingSlopes_data()
{
    QTest::addColumn<Counts>("k");
    QTest::addColumn<bool>("maximum");
    QTest::addColumn<double>("low"); // the step's bracket without a maximum
    QTest::addColumn<double>("high");
    QTest::newRow("a step on the level answered half and half")
        << Counts{10, 9, 10, 10, 5, 0, 0, 0, 0, 1, 0} << false << 140.0 << 140.0;
    QTest::newRow("a step between two levels, two strays")
        << Counts{10, 9, 10, 10, 10, 9, 0, 0, 0, 0, 0} << false << 150.0 << 160.0;
    QTest::newRow("a step on a level mostly 大") << Counts{10, 10, 10, 10, 6, 0, 0, 0, 0, 0, 1} << false << 140.0
                                                 << 150.0;
    QTest::newRow("a reversed step, one stray") << Counts{1, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10} << false << 140.0
                                                << 150.0;
    QTest::newRow("stray answers at both ends") << Counts{9, 10, 9, 9, 7, 5, 3, 2, 1, 0, 1} << true << 0.0 << 0.0;
    QTest::newRow("steep with strays at the end") << Counts{10, 10, 10, 10, 9, 1, 0, 0, 0, 0, 2} << true << 0.0
                                                  << 0.0;
}

void TestPsychometricFit::lapseAgainstTheProfileOverGrowingSlopes()
{
    QFETCH(Counts, k);
    QFETCH(bool, maximum);
    QFETCH(double, low);
    QFETCH(double, high);
    const auto levels = seriesOf(k);
    // Slopes rising from 0.05 to 10000. Both signs are profiled, so reversed steps are caught too.
    const double slopes[] = {0.05, 0.2, 1, 5, 100, 10000};
    for (PsychometricModel model : {PsychometricModel::Logistic, PsychometricModel::Normal}) {
        const PsychometricFit fit = fitPsychometric(levels, {model, true});
        QList<double> profile;
        for (double slope : slopes)
            profile << std::max(profileAtSlope(levels, model, -slope), profileAtSlope(levels, model, slope));
        const QByteArray where = QByteArray(model == PsychometricModel::Logistic ? "logistic" : "normal") + ": " +
                                 QByteArray::number(fit.logLikelihood, 'g', 12) + " against the profile " +
                                 QByteArray::number(profile.last(), 'g', 12);
        // The highest profile value over all slopes tried.
        const double top = *std::max_element(profile.begin(), profile.end());
        if (maximum) {
            QVERIFY2(fit.converged && !fit.step, where);
            QVERIFY2(fit.logLikelihood >= top - 1e-7, where);
            // With a maximum, the steepest slope must fall short of the fit by more than 0.1 in
            // log-likelihood.
            QVERIFY2(profile.last() < fit.logLikelihood - 0.1, where);
            continue;
        }
        QVERIFY2(!fit.converged && fit.step, where);
        // The profile must climb only from slope 1 on. The steps from 0.05 to 0.2 and from 0.2 to
        // 1 are left unchecked.
        for (qsizetype i = 0; i + 1 < profile.size(); ++i)
            if (slopes[i] >= 1)
                QVERIFY2(profile[i + 1] >= profile[i] - 1e-9, where + " at slope " + QByteArray::number(slopes[i]));
        QVERIFY2(profile.last() >= top - 1e-9, where);
        // Without a maximum, the fit reports the step's likelihood, which the steepest profile
        // slope must reach within 1e-6.
        QVERIFY2(std::fabs(fit.logLikelihood - profile.last()) < 1e-6, where);
        QCOMPARE(fit.stepLow, low);
        QCOMPARE(fit.stepHigh, high);
    }
}

QTEST_GUILESS_MAIN(TestPsychometricFit)
#include "test_psychometric_fit.moc"
