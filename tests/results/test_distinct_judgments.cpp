// The judgments of several files and this run taken together: each judgment (session,
// series, trial) once, the duplicates counted, a judgment with two different contents an
// error that names both places.
#include <QtTest>

#include "ResultsTestSupport.h"
#include "results/DistinctJudgments.h"
#include "runtime/Exceptions.h"

namespace {

// Judgments numbered first to last inclusive; empty when first is greater than last.
std::vector<Judgment> numbered(int first, int last)
{
    std::vector<Judgment> judgments;
    for (int n = first; n <= last; ++n)
        judgments.push_back(numberedJudgment(n));
    return judgments;
}

std::vector<std::size_t> linesFrom(std::size_t first, std::size_t count)
{
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < count; ++i)
        lines.push_back(first + i);
    return lines;
}

JudgmentSource file(const std::string& name, std::vector<Judgment> judgments)
{
    std::vector<std::size_t> lines = linesFrom(2, judgments.size());
    return {name, std::move(judgments), std::move(lines)};
}

} // namespace

// These declarations let QTest::addColumn and QFETCH carry the vector types.
Q_DECLARE_METATYPE(std::vector<Judgment>)
Q_DECLARE_METATYPE(std::vector<std::vector<Judgment>>)

class TestDistinctJudgments : public QObject {
    Q_OBJECT
private slots:
    void duplicates_data();
    void duplicates();
    void conflicts_data();
    void conflicts();
};

void TestDistinctJudgments::duplicates_data()
{
    QTest::addColumn<std::vector<std::vector<Judgment>>>("sources");
    QTest::addColumn<std::vector<Judgment>>("distinct");
    QTest::addColumn<int>("duplicates");

    QTest::newRow("none") << std::vector{numbered(1, 5), numbered(6, 9)} << numbered(1, 9) << 0;
    QTest::newRow("a file and its copy") << std::vector{numbered(1, 22), numbered(1, 22)} << numbered(1, 22) << 22;
    // Judgments 5 to 10 appear in both files: 6 duplicates, 15 distinct.
    QTest::newRow("overlapping files") << std::vector{numbered(1, 10), numbered(5, 15)} << numbered(1, 15) << 6;
    // The kept order is that of first appearance, so the repeated judgment 1 is dropped and
    // counted once.
    QTest::newRow("a row twice in one file")
        << std::vector<std::vector<Judgment>>{{numberedJudgment(1), numberedJudgment(2), numberedJudgment(1)}}
        << numbered(1, 2) << 1;
    // The same series and trial in another run, or of another session, is another judgment.
    Judgment otherRun = numberedJudgment(1);
    // A changed session makes a different key, so both copies stay and nothing is counted.
    otherRun.session += "x";
    QTest::newRow("another session") << std::vector{numbered(1, 1), std::vector{otherRun}}
                                     << std::vector{numberedJudgment(1), otherRun} << 0;
    // This run's judgment from memory beside its row in the file: the reaction time is
    // written to one decimal, and so compared.
    Judgment inMemory = numberedJudgment(3);
    // Judgment 3 has rtMs 403.5; adding 0.0123 still gives 403.5 at one decimal, so this copy is a
    // duplicate, not a conflict.
    inMemory.rtMs += 0.0123;
    QTest::newRow("memory and the file") << std::vector{numbered(1, 3), std::vector{inMemory}} << numbered(1, 3) << 1;
    QTest::newRow("nothing") << std::vector<std::vector<Judgment>>{} << std::vector<Judgment>{} << 0;
}

void TestDistinctJudgments::duplicates()
{
    QFETCH(std::vector<std::vector<Judgment>>, sources);
    QFETCH(std::vector<Judgment>, distinct);
    QFETCH(int, duplicates);
    std::vector<JudgmentSource> named;
    for (std::size_t i = 0; i < sources.size(); ++i)
        named.push_back(file("f" + std::to_string(i) + ".csv", sources[i]));
    const DistinctJudgments result = distinctJudgments(std::move(named));
    QCOMPARE(result.judgments, distinct);
    QCOMPARE(int(result.duplicates), duplicates);
}

void TestDistinctJudgments::conflicts_data()
{
    QTest::addColumn<int>("field"); // which value of the second copy differs
    QTest::addColumn<bool>("fromMemory");
    QTest::addColumn<QString>("message");
    // Judgment 3 is series 1, trial 3 by numberedJudgment's arithmetic, which is the key every
    // message names.
    const QString key = "同じ判断（セッション 2026-12-17T10:56:20.123+09:00 labpc 4242、系列 1、試行 3）の内容が 2 か所で違います: ";
    QTest::newRow("the answer") << 0 << false << key + "a.csv の 4 行目 と b.csv の 3 行目";
    QTest::newRow("the bar's length") << 1 << false << key + "a.csv の 4 行目 と b.csv の 3 行目";
    QTest::newRow("the observer") << 2 << false << key + "a.csv の 4 行目 と b.csv の 3 行目";
    // Adding 0.1 turns 403.5 into 403.6 as written, which counts as a different content.
    QTest::newRow("the reaction time as written") << 3 << false << key + "a.csv の 4 行目 と b.csv の 3 行目";
    // A source without line numbers is named by position: second[1] is its 2nd judgment.
    QTest::newRow("in memory") << 0 << true << key + "a.csv の 4 行目 と この実行 の 2 件目";
}

void TestDistinctJudgments::conflicts()
{
    QFETCH(int, field);
    QFETCH(bool, fromMemory);
    QFETCH(QString, message);
    std::vector<Judgment> second = numbered(2, 4);
    Judgment& changed = second[1];
    switch (field) {
    case 0: changed.longer = !changed.longer; break;
    case 1: changed.compLength += 10; break;
    case 2: changed.observer = "観察者B"; break;
    case 3: changed.rtMs += 0.1; break;
    }
    // a.csv comes first, so it is the first place named in the message.
    std::vector<JudgmentSource> sources{file("a.csv", numbered(1, 5))};
    if (fromMemory)
        sources.push_back({"この実行", second, {}});
    else
        sources.push_back(file("b.csv", second));
    try {
        distinctJudgments(std::move(sources));
        QFAIL("no error");
    } catch (const EConflictingJudgments& e) {
        QCOMPARE(QString::fromStdString(e.Message()), message);
    }
}

QTEST_APPLESS_MAIN(TestDistinctJudgments)
#include "test_distinct_judgments.moc"
