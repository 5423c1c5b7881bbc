// The analysis's CSV table, which mullerlyer-analyze prints and the analysis window saves:
// its header (a promise to scripts), its fields, its numbers read back exactly, and names
// that a spreadsheet would take for formulas.
#include <QtTest>

#include <charconv>

#include "plot/AnalysisFixtures.h"
#include "report/ConditionsCsv.h"

namespace {

const std::string bom = "\xEF\xBB\xBF";

// A condition with every kind of field filled in, and numbers that show their exact form.
ConditionResult everyField()
{
    ConditionResult c;
    c.key.observer = "Smith, \"J\"";
    c.key.figure = {1, 150, 1, 0, 255, 1, 1, 0, 50, 30, 150};
    c.key.compHeight = 1;
    c.levels = {{140, 10, 7}, {160, 10, 3}};
    c.judgments = 20;
    c.model = PsychometricModel::Normal;
    c.intercept = 19.78125;
    c.method = FitMethod::Firth;
    c.slope = -0.125;
    c.lapse = 0.0625;
    c.pse = 158.25;
    c.pseCi = Interval{150.5, 166};
    c.jnd = 5.396;
    c.jndCi = Interval{2.5, 9};
    c.illusion = 8.25;
    c.illusionPercent = 0.1 + 0.2; // not 0.3: the shortest exact form has 17 digits
    c.deviance = 3.5;
    c.df = 0;
    c.pFit = 0.25;
    c.bootstrapFailures = 3;
    c.flags = {"pse_outside_levels", "lapse_at_limit"};
    return c;
}

// The lines after the byte order mark, split at CR LF.
QStringList linesOf(const std::string& csv)
{
    return QString::fromStdString(csv.substr(bom.size())).split("\r\n");
}

} // namespace

class TestConditionsCsv : public QObject {
    Q_OBJECT
private slots:
    void lines();
    void numbersReadBackExactly();
    void formulaNames_data();
    void formulaNames();
};

void TestConditionsCsv::lines()
{
    const std::string csv = conditionsCsv(resultOf({everyField(), separatedCondition(0, 140, 150)}));
    QVERIFY(csv.rfind(bom, 0) == 0);
    const QStringList lines = linesOf(csv);
    QCOMPARE(lines.size(), 4); // three lines, each ended by CR LF
    QCOMPARE(lines[0], "observer,kind,lineLength,lineWidth,frameGray,fillGray,frameWidth,finWidth,finGray,finLength,"
                       "finAngle,pairGap,compHeight,levels,judgments,model,pse,pse_ci_low,pse_ci_high,"
                       "pse_bracket_low,pse_bracket_high,slope,jnd,jnd_ci_low,jnd_ci_high,illusion,illusion_percent,"
                       "deviance,df,p_fit,bootstrap_failures,lapse,flags,intercept,method");
    QCOMPARE(lines[1], "\"Smith, \"\"J\"\"\",1,150,1,0,255,1,1,0,50,30,150,1,2,20,normal,158.25,150.5,166,,,-0.125,"
                       "5.396,2.5,9,8.25,0.30000000000000004,3.5,0,0.25,3,0.0625,pse_outside_levels lapse_at_limit,"
                       "19.78125,firth");
    // Not determined: the PSE, its interval and the intercept empty, the bracket given.
    QCOMPARE(lines[2], ",0,150,0,0,0,0,0,0,0,0,0,1,11,110,logistic,,,,140,150,,,,,,,4.2,9,,0,,complete_separation,,ml");
    QCOMPARE(lines[3], "");

    QCOMPARE(conditionsCsv({}), bom + lines[0].toStdString() + "\r\n");
}

void TestConditionsCsv::numbersReadBackExactly()
{
    ConditionResult c = everyField();
    c.key.observer = "x";
    for (const double value : {1.0 / 3, 158.2 - 150, 1e-300, -2.5e17}) {
        c.pse = value;
        c.intercept = -value;
        const QStringList fields = linesOf(conditionsCsv(resultOf({c})))[1].split(',');
        for (const auto& [column, expected] : {std::pair{16, value}, std::pair{33, -value}}) {
            const std::string text = fields[column].toStdString();
            double back = 0;
            std::from_chars(text.data(), text.data() + text.size(), back);
            QCOMPARE(back, expected);
        }
    }
    // Not finite: no number at all, as for a value not determined.
    c.pse = std::numeric_limits<double>::infinity();
    c.intercept = std::numeric_limits<double>::quiet_NaN();
    const QStringList fields = linesOf(conditionsCsv(resultOf({c})))[1].split(',');
    QCOMPARE(fields[16], QString());
    QCOMPARE(fields[33], QString());
}

// A name read from an older results file that a spreadsheet would run as a formula is
// written with a leading apostrophe; other names exactly as they are.
void TestConditionsCsv::formulaNames_data()
{
    QTest::addColumn<QString>("observer");
    QTest::addColumn<QString>("field");
    QTest::newRow("sum") << "=1+1" << "'=1+1";
    QTest::newRow("hyperlink") << "=HYPERLINK(\"http://x\",\"y\")" << "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"";
    QTest::newRow("plus") << "+1" << "'+1";
    QTest::newRow("minus") << "-2+3" << "'-2+3";
    QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("tab") << "\t=1" << "'\t=1";
    QTest::newRow("carriage return") << "\r=1" << "\"'\r=1\"";
    QTest::newRow("equals inside") << "a=1" << "a=1";
    QTest::newRow("apostrophe already") << "'x" << "'x";
    QTest::newRow("Japanese") << "佐藤" << "佐藤";
    QTest::newRow("empty") << "" << "";
}

void TestConditionsCsv::formulaNames()
{
    QFETCH(QString, observer);
    QFETCH(QString, field);
    ConditionResult c = fittedCondition(0, observer.toStdString(), 140);
    const std::string line = linesOf(conditionsCsv(resultOf({c})))[1].toStdString();
    QCOMPARE(QString::fromStdString(line.substr(0, line.find(",0,150,"))), field);
}

QTEST_APPLESS_MAIN(TestConditionsCsv)
#include "test_conditions_csv.moc"
