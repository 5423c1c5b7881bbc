// What the analysis window writes and shows as text: the two file names from the one chosen,
// and the table's cells. (The CSV it saves is the command's: tests/analysis.)
#include <QtTest>

#include "analysiswindow/ConditionTable.h"
#include "analysiswindow/SaveNames.h"
#include "plot/AnalysisFixtures.h"

namespace {

// A condition with every kind of field filled in, and numbers that show their exact form.
ConditionResult everyField()
{
    ConditionResult c;
    // A comma and quotes in the name check that the table cell shows it unchanged, with no CSV
    // quoting.
    c.key.observer = "Smith, \"J\"";
    c.key.figure = {1, 150, 1, 0, 255, 1, 1, 0, 50, 30, 150};
    c.key.compHeight = 1;
    c.levels = {{140, 10, 7}, {160, 10, 3}};
    c.judgments = 20;
    c.model = PsychometricModel::Normal;
    c.intercept = 19.78125;
    c.slope = -0.125;
    c.pse = 158.25;
    c.pseCi = Interval{150.5, 166};
    c.jnd = 5.396;
    c.illusion = 8.25;
    c.illusionPercent = 0.1 + 0.2; // not 0.3: the shortest exact form has 17 digits
    c.deviance = 3.5;
    c.df = 0;
    c.pFit = 0.25;
    c.bootstrapFailures = 3;
    // The expected notes show the known flag translated, an unknown flag kept as is, and the
    // bootstrap failure count appended last.
    c.flags = {"pse_outside_levels", "rising"};
    return c;
}

} // namespace

class TestAnalysisTable : public QObject {
    Q_OBJECT
private slots:
    void saveNames_data();
    void saveNames();
    void tableCells();
};

void TestAnalysisTable::saveNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("plot");
    QTest::addColumn<QString>("table");
    QTest::newRow("png") << "/d/a.png" << "/d/a.png" << "/d/a.csv";
    QTest::newRow("svg") << "/d/a.svg" << "/d/a.svg" << "/d/a.csv";
    QTest::newRow("only the last extension goes") << "/d/a.b.png" << "/d/a.b.png" << "/d/a.b.csv";
    QTest::newRow("no extension") << "/d/plot" << "/d/plot" << "/d/plot.csv";
    QTest::newRow("a dot in the folder's name") << "/d.v2/plot" << "/d.v2/plot" << "/d.v2/plot.csv";
    QTest::newRow("hidden file without extension") << "/d/.plot" << "/d/.plot" << "/d/.plot.csv";
    QTest::newRow("hidden file with extension") << "/d/.plot.svg" << "/d/.plot.svg" << "/d/.plot.csv";
    // Choosing the table's own name still gives a PNG plot beside it, with the chosen name kept
    // for the table.
    QTest::newRow("the table's name") << "/d/t.csv" << "/d/t.png" << "/d/t.csv";
    // The .csv extension is recognised in any case, and the table keeps the capitals as chosen.
    QTest::newRow("the table's name in capitals") << "/d/T.CSV" << "/d/T.png" << "/d/T.CSV";
    QTest::newRow("relative") << "a.png" << "a.png" << "a.csv";
}

void TestAnalysisTable::saveNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, plot);
    QFETCH(QString, table);
    // The leading :: reaches the free function, which the slot of the same name would otherwise
    // hide.
    const SaveNames names = ::saveNames(chosen);
    QCOMPARE(names.plot, plot);
    QCOMPARE(names.table, table);
}

void TestAnalysisTable::tableCells()
{
    const std::vector<StimulusValue> values{StimulusValue::LineLength};
    const QStringList fitted = conditionTableRow(everyField(), values);
    // The row must have one cell per header.
    QCOMPARE(fitted.size(), conditionTableHeaders().size());
    // The expected cells give the rounding rules. 158.25 → "158.3" and 8.25 → "+8.3" are exact
    // ties that round up, and the illusion carries a sign. 0.1 + 0.2 prints as "+0.3". Deviance
    // 3.5 with df 0 becomes "3.50 (0)", and pFit gets three decimals.
    QCOMPARE(fitted, (QStringList{"外向図形のみ", "主線 150 px", "Smith, \"J\"", "2", "20", "158.3", "150.5〜166.0",
                                  "5.4", "+8.3", "+0.3", "3.50 (0)", "0.250", "PSEが範囲外、rising、再標本の失敗 3"}));
    const QStringList separated = conditionTableRow(separatedCondition(2, 140, 150), values);
    // A separated condition shows 未定 for the PSE and the bracketing range in the interval column.
    // The cells its fit cannot fill stay empty.
    QCOMPARE(separated, (QStringList{"2つ上下に", "主線 150 px", "", "11", "110", "未定", "140〜150 px の間", "", "",
                                     "", "4.20 (9)", "", "完全分離"}));
}

QTEST_GUILESS_MAIN(TestAnalysisTable)
#include "test_analysis_table.moc"
