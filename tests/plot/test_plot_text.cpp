// The words and numbers the plot and the analysis window show, and the fitted function they
// draw, apart from any drawing.
#include <QtTest>

#include <cmath>

#include "AnalysisFixtures.h"
#include "plot/FigureCaption.h"
#include "plot/PsychometricCurve.h"
#include "plot/ResultText.h"

// Q_DECLARE_METATYPE lets QTest::addColumn and QFETCH carry a ConditionResult in a data table; the
// summaries table needs it.
Q_DECLARE_METATYPE(ConditionResult)

class TestPlotText : public QObject {
    Q_OBJECT
private slots:
    void captions_data();
    void captions();
    void summaries_data();
    void summaries();
    void titles();
    void fixedNumbers_data();
    void fixedNumbers();
    void valuesNamedWhereTheyDiffer();
    void fittedProportion_data();
    void fittedProportion();
};

void TestPlotText::captions_data()
{
    // Kinds 0 to 3 each have their own name; any other integer, negatives included, is shown as
    // "種類 " followed by the number.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("fins inward") << 0 << "内向図形のみ";
    QTest::newRow("fins outward") << 1 << "外向図形のみ";
    QTest::newRow("one above the other") << 2 << "2つ上下に";
    QTest::newRow("Brentano") << 3 << "ブレンターノ型";
    QTest::newRow("a kind the window draws nothing for") << 4 << "種類 4";
    QTest::newRow("negative") << -1 << "種類 -1";
}

void TestPlotText::captions()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QCOMPARE(QString::fromStdString(figureKindCaption(kind)), caption);
}

void TestPlotText::summaries_data()
{
    QTest::addColumn<ConditionResult>("condition");
    QTest::addColumn<QString>("summary");

    // The figures agree with a main line of 150 px: 158.24 − 150 = 8.24 is shown as +8.2 px, and
    // 8.24 / 150 ≈ 5.49 % as +5.5 %; in the next row 141.86 gives −8.14 px, or −5.43 %.
    QTest::newRow("illusion longer") << fittedCondition(0, "", 158.24) << "PSE 158.2 px（錯視 +8.2 px, +5.5 %）";
    QTest::newRow("illusion shorter") << fittedCondition(1, "", 141.86) << "PSE 141.9 px（錯視 -8.1 px, -5.4 %）";
    // -0.04 rounds to 0.0, written without a minus.
    QTest::newRow("no illusion") << fittedCondition(0, "", 149.96) << "PSE 150.0 px（錯視 +0.0 px, +0.0 %）";

    // With both the illusion and its percentage cleared, the summary stops after the PSE and drops
    // the whole bracketed part.
    ConditionResult noIllusion = fittedCondition(0, "", 158.24);
    noIllusion.illusion.reset();
    noIllusion.illusionPercent.reset();
    QTest::newRow("PSE without an illusion") << noIllusion << "PSE 158.2 px";

    // A separated condition has no PSE, only a bracket. The later rows overwrite pseBracket: a
    // lower end alone gives "超", an upper end alone gives "未満", neither end gives "範囲不明", and no
    // bracket at all leaves the bare "未定".
    QTest::newRow("bracket") << separatedCondition(0, 140, 150) << "PSE 未定（140〜150 px の間）";
    ConditionResult allLonger = separatedCondition(0, 200, 0);
    allLonger.pseBracket = Bracket{200, std::nullopt};
    QTest::newRow("all 大: above the longest bar") << allLonger << "PSE 未定（200 px 超）";
    ConditionResult allShorter = separatedCondition(0, 0, 100);
    allShorter.pseBracket = Bracket{std::nullopt, 100};
    QTest::newRow("all 小: below the shortest bar") << allShorter << "PSE 未定（100 px 未満）";
    ConditionResult open = separatedCondition(0, 0, 0);
    open.pseBracket = Bracket{};
    QTest::newRow("both ends open") << open << "PSE 未定（範囲不明）";
    open.pseBracket.reset();
    QTest::newRow("no bracket") << open << "PSE 未定";
}

void TestPlotText::summaries()
{
    QFETCH(ConditionResult, condition);
    QFETCH(QString, summary);
    QCOMPARE(QString::fromStdString(pseSummary(condition)), summary);
}

void TestPlotText::titles()
{
    // The observer is added after a full-width space and "観察者" only when the name is not empty.
    QCOMPARE(QString::fromStdString(conditionTitle(fittedCondition(3, "山田", 150).key)), QString("ブレンターノ型　観察者 山田"));
    QCOMPARE(QString::fromStdString(conditionTitle(fittedCondition(2, "", 150).key)), QString("2つ上下に"));
}

// Without a locale, a tie rounded away from zero, never "-0".
void TestPlotText::fixedNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // 158.25 and −8.25 are exact in binary, so they are true ties and go away from zero. 0.15 is
    // stored just below 0.15 and goes down. 99.96 carries into the integer part.
    QTest::newRow("a tie up") << 158.25 << 1 << "158.3";
    QTest::newRow("a negative tie") << -8.25 << 1 << "-8.3";
    QTest::newRow("just below a tie in binary") << 0.15 << 1 << "0.1";
    QTest::newRow("carried over") << 99.96 << 1 << "100.0";
    QTest::newRow("no decimals") << 149.5 << 0 << "150";
    QTest::newRow("a negative that rounds to zero") << -0.04 << 1 << "0.0";
    QTest::newRow("whole") << 150.0 << 0 << "150";
    QTest::newRow("two decimals") << 3.14159 << 2 << "3.14";
}

void TestPlotText::fixedNumbers()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    // Each row is checked twice: against the table, and against QString::number with 'f', where a
    // "-0.0" result is replaced by "0.0". formatFixed has to agree with both for every row.
    QCOMPARE(QString::fromStdString(formatFixed(value, decimals)), text);
    // As the window has always shown numbers.
    QCOMPARE(QString::fromStdString(formatFixed(value, decimals)), QString::number(value, 'f', decimals).replace("-0.0", "0.0"));
}

void TestPlotText::valuesNamedWhereTheyDiffer()
{
    ConditionResult a = fittedCondition(0, "", 150);
    ConditionResult b = a;
    b.key.figure.finAngle = 45;
    b.key.compHeight = 3;
    // b differs from a only in fin angle and comparison height, yet LineLength still leads the
    // list, ahead of the values that differ.
    const std::vector<StimulusValue> values = valuesThatDiffer({a, b});
    const std::vector<StimulusValue> expected{StimulusValue::LineLength, StimulusValue::FinAngle,
                                              StimulusValue::CompHeight};
    QVERIFY(values == expected);
    QCOMPARE(QString::fromStdString(stimulusText(b.key, values)), QString("主線 150 px · 矢羽の角度 45° · 比較刺激の縦 3 px"));
    // One condition alone: only the main line's length.
    QCOMPARE(QString::fromStdString(stimulusText(a.key, valuesThatDiffer({a}))), QString("主線 150 px"));
}

void TestPlotText::fittedProportion_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<double>("lapse");
    QTest::addColumn<double>("compLength");
    QTest::addColumn<double>("proportion");

    // intercept 30, slope -0.2: the 50 % point at 150.
    const double logitQuarter = std::log(3.0) / 0.2; // where the logistic is 0.25 or 0.75
    // 0.6744897501960817 is the standard normal quantile at 0.75. Divided by the slope's size,
    // 0.2, it gives the distance from 150 at which the normal curve reaches 0.25 or 0.75.
    const double probitQuarter = 0.6744897501960817 / 0.2;
    const int logistic = int(PsychometricModel::Logistic);
    const int normal = int(PsychometricModel::Normal);
    // The linear part is 30 − 0.2·150 = 0 at 150, so both models give 0.5 there. At 150 + ln 3 /
    // 0.2 it is −ln 3, and the logistic gives 1 / (1 + 3) = 0.25.
    QTest::newRow("logistic at the PSE") << logistic << 0.0 << 150.0 << 0.5;
    QTest::newRow("logistic falls") << logistic << 0.0 << 150 + logitQuarter << 0.25;
    QTest::newRow("logistic below") << logistic << 0.0 << 150 - logitQuarter << 0.75;
    QTest::newRow("normal at the PSE") << normal << 0.0 << 150.0 << 0.5;
    QTest::newRow("normal falls") << normal << 0.0 << 150 + probitQuarter << 0.25;
    // With lapse 0.04, the expected values follow 0.04 + 0.92·F. That gives 0.5 at the PSE, 0.04
    // far right, 0.96 far left, and 0.04 + 0.92·0.25 = 0.27 at the quarter point.
    QTest::newRow("lapse at the PSE") << logistic << 0.04 << 150.0 << 0.5;
    QTest::newRow("lapse far right") << logistic << 0.04 << 1e6 << 0.04;
    QTest::newRow("lapse far left") << normal << 0.04 << -1e6 << 0.96;
    QTest::newRow("lapse on the way") << logistic << 0.04 << 150 + logitQuarter << 0.04 + 0.92 * 0.25;
}

void TestPlotText::fittedProportion()
{
    QFETCH(int, model);
    QFETCH(double, lapse);
    QFETCH(double, compLength);
    QFETCH(double, proportion);
    ConditionResult c = fittedCondition(0, "", 150);
    c.model = PsychometricModel(model);
    // Only a positive lapse is written; the rows with 0 keep whatever lapse fittedCondition set.
    if (lapse > 0)
        c.lapse = lapse;
    // Every traced value in the table assumes intercept 30. This check makes the cause plain if
    // fittedCondition's intercept changes.
    QCOMPARE(c.intercept.value(), 30.0);
    const std::optional<double> p = ::fittedProportion(c, compLength);
    QVERIFY(p);
    // The tolerance is 1e-9, and a failure prints p with 17 significant digits.
    QVERIFY2(std::abs(*p - proportion) < 1e-9, qPrintable(QString::number(*p, 'g', 17)));

    // Without a slope there is no fitted proportion, whatever the model or the length.
    c.slope.reset();
    QVERIFY(!::fittedProportion(c, compLength));
}

QTEST_GUILESS_MAIN(TestPlotText)
#include "test_plot_text.moc"
