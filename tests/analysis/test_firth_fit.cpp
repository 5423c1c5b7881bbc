// Firth's bias-reduced fit: R's brglm2 (type = "MPL_Jeffreys") on the checked-in fixtures,
// separated counts among them, for both curves; and in the analysis, separated counts with
// an estimate and a bootstrap whose refits never lack a maximum.
#include <QtTest>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "analysis/Analysis.h"
#include "analysis/FirthFit.h"
#include "runtime/Exceptions.h"

// Registered so that a QTest data column can hold a vector of levels.
Q_DECLARE_METATYPE(std::vector<BinomialLevel>)

namespace {

// Splits on single spaces. A word that is not a number reads as 0.
std::vector<double> numbers(const QString& text)
{
    std::vector<double> values;
    for (const QString& word : text.split(' '))
        values.push_back(word.toDouble());
    return values;
}

// The judgments of one observer on one figure: k[i] "大" of n at 100 + 10 i.
std::vector<Judgment> series(const QList<int>& k, int n = 10)
{
    // Each level yields n judgments, and the first k[level] of them answer "longer". Example: k =
    // 3 marks j = 0, 1, 2. One observer and one line length throughout make a single condition,
    // which the tests read as conditions[0].
    std::vector<Judgment> judgments;
    for (qsizetype level = 0; level < k.size(); ++level)
        for (int j = 0; j < n; ++j) {
            Judgment judgment;
            judgment.observer = "abe";
            judgment.figure.lineLength = 150;
            judgment.compLength = 100 + 10 * static_cast<int>(level);
            judgment.longer = j < k[level];
            judgments.push_back(judgment);
        }
    return judgments;
}

AnalysisOptions firth(int bootstrap)
{
    // Only the method and the bootstrap count are set; everything else keeps its default.
    AnalysisOptions options;
    options.method = FitMethod::Firth;
    options.bootstrapSamples = bootstrap;
    return options;
}

} // namespace

class TestFirthFit : public QObject {
    Q_OBJECT
private slots:
    void matchesBrglm2_data();
    void matchesBrglm2();
    void separatedCountsGetAnEstimate();
    void refitsNeverLackAMaximum();
    void noLapseRate();
};

void TestFirthFit::matchesBrglm2_data()
{
    QTest::addColumn<std::vector<BinomialLevel>>("levels");
    QTest::addColumn<int>("model");
    QTest::addColumn<double>("intercept");
    QTest::addColumn<double>("slope");
    // The fixture path comes from the build as a macro. A missing file fails here instead of
    // yielding no rows.
    std::ifstream file(MULLERLYER_FIRTH_FIXTURES);
    QVERIFY(file);
    std::string line;
    std::getline(file, line);
    QCOMPARE(QString::fromStdString(line), QString("name,link,x,n,k,intercept,slope"));
    int rows = 0;
    while (std::getline(file, line)) {
        const QStringList f = QString::fromStdString(line).split(',');
        // Each of x, n and k is a space-separated list held inside one comma field, one entry per
        // level.
        const std::vector<double> x = numbers(f[2]), n = numbers(f[3]), k = numbers(f[4]);
        std::vector<BinomialLevel> levels;
        for (std::size_t i = 0; i < x.size(); ++i)
            levels.push_back({x[i], static_cast<int>(n[i]), static_cast<int>(k[i])});
        // "probit" selects the normal curve, and any other link the logistic. The model is stored
        // as an int for the data column.
        const int model = static_cast<int>(f[1] == "probit" ? PsychometricModel::Normal : PsychometricModel::Logistic);
        QTest::newRow(qPrintable(f[0] + ", " + f[1])) << levels << model << f[5].toDouble() << f[6].toDouble();
        ++rows;
    }
    // Guards against a truncated or nearly empty fixture passing with few or no rows.
    QVERIFY(rows >= 10);
}

void TestFirthFit::matchesBrglm2()
{
    QFETCH(std::vector<BinomialLevel>, levels);
    QFETCH(int, model);
    QFETCH(double, intercept);
    QFETCH(double, slope);
    // Lapse off, Firth method; only the two curve parameters are compared.
    const PsychometricFit fit = fitPsychometric(levels, {PsychometricModel(model), false, FitMethod::Firth});
    QVERIFY(fit.converged);
    QVERIFY2(std::fabs(fit.intercept - intercept) <= 1e-6 * std::fabs(intercept),
             qPrintable(QString::number(fit.intercept, 'g', 15)));
    QVERIFY2(std::fabs(fit.slope - slope) <= 1e-6 * std::fabs(slope), qPrintable(QString::number(fit.slope, 'g', 15)));
    // The PSE is where the linear predictor is zero: −intercept / slope.
    QVERIFY(std::fabs(fit.pse + intercept / slope) <= 1e-6 * std::fabs(intercept / slope));
}

// Counts without a plain maximum get a curve, PSE and JND; answers all of one kind still
// have none.
void TestFirthFit::separatedCountsGetAnEstimate()
{
    // The first series has one mixed level, 4 of 10 at 150, between all-"longer" and all-"shorter"
    // levels. The second is a complete separation running the reversed way, so its slope is
    // positive and it carries the "reversed" flag.
    for (const QList<int>& k : {QList<int>{10, 10, 10, 10, 10, 4, 0, 0, 0, 0, 0},
                                QList<int>{0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 10}}) {
        const ConditionResult c = analyse(series(k), firth(200)).conditions[0];
        // An estimate and its intervals are present, and no bracket is reported.
        QVERIFY(c.slope && c.pse && c.jnd && c.pseCi && c.jndCi && c.deviance && !c.pseBracket);
        QCOMPARE(c.method, FitMethod::Firth);
        QCOMPARE(c.bootstrapFailures, 0);
        QVERIFY(*c.pse > 140 && *c.pse < 160);
        QCOMPARE(c.flags, *c.slope > 0 ? std::vector<std::string>{"reversed"} : std::vector<std::string>{});
    }
    // Answers that are all "longer" still give no slope under Firth, only the all_longer flag.
    const ConditionResult all = analyse(series(QList<int>(11, 10)), firth(0)).conditions[0];
    QCOMPARE(all.flags, std::vector<std::string>{"all_longer"});
    QVERIFY(!all.slope);
}

// A steep observer: the plain fit loses a tenth of its refits to separated counts and is
// flagged bootstrap_unstable; Firth's refits all have a maximum.
void TestFirthFit::refitsNeverLackAMaximum()
{
    const std::vector<Judgment> steep = series({10, 10, 10, 10, 9, 2, 0, 0, 0, 0, 0});
    AnalysisOptions plain = firth(1000);
    plain.method = FitMethod::MaximumLikelihood;
    const ConditionResult ml = analyse(steep, plain).conditions[0];
    // The same steep counts under maximum likelihood must lose more than 25 of the 1000 refits and
    // be flagged bootstrap_unstable.
    QVERIFY(ml.bootstrapFailures > 25);
    QCOMPARE(ml.flags, std::vector<std::string>{"bootstrap_unstable"});
    for (PsychometricModel model : {PsychometricModel::Logistic, PsychometricModel::Normal}) {
        AnalysisOptions options = firth(1000);
        options.model = model;
        const ConditionResult c = analyse(steep, options).conditions[0];
        QCOMPARE(c.bootstrapFailures, 0);
        QCOMPARE(c.flags, std::vector<std::string>{});
        // The intervals must strictly contain their estimates.
        QVERIFY(c.pseCi->low < *c.pse && *c.pse < c.pseCi->high);
        QVERIFY(c.jndCi->low < *c.jnd && *c.jnd < c.jndCi->high);
    }
}

void TestFirthFit::noLapseRate()
{
    AnalysisOptions options = firth(0);
    options.lapse = true;
    // Firth's method together with a lapse rate is rejected with an exception.
    QVERIFY_THROWS_EXCEPTION(Exception, analyse(series({10, 9, 5, 1, 0}), options));
}

QTEST_GUILESS_MAIN(TestFirthFit)
#include "test_firth_fit.moc"
