// What the analysis window is given while recording: the file's earlier runs and this run,
// each judgment once, and every read problem said instead of a silent gap.
#include <QtTest>

#include "ResultsTestSupport.h"
#include "results/GatheredJudgments.h"
#include "results/ResultsCsv.h"

namespace {

// The session gatherJudgments is told belongs to the current run. A row in the file that carries
// it is left out of the result and is not counted as a duplicate, because run() already holds that
// judgment in memory.
const std::string thisRun = "2026-12-17T11:00:00.000+09:00 labpc 99";

Judgment earlier(int n)
{
    // The expected counts below rest on this: for example, four in the first row of the data table
    // is two earlier rows plus run()'s two.
    return numberedJudgment(n); // another session than thisRun
}

Judgment ofThisRun(int n)
{
    // Observer "B" and the session thisRun. The copy of ofThisRun(1) written to the file can then
    // differ from run()'s copy only in what numberedJudgment derives from n.
    Judgment j = numberedJudgment(n, "B");
    j.session = thisRun;
    return j;
}

std::vector<Judgment> run()
{
    // The last judgment has trial 2. fileAndRun checks for it at the end to see that run()'s
    // judgments come after the file's.
    return {ofThisRun(1), ofThisRun(2)};
}

} // namespace

class TestGatheredJudgments : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the file's bytes, the expected number of gathered judgments, the number
    // dropped as duplicates and a piece of the single problem expected.
    void fileAndRun_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("judgments");
        QTest::addColumn<int>("duplicates");
        QTest::addColumn<QString>("problem"); // a part of the one problem expected; empty: none

        const auto bytes = [](const std::string& text) { return QByteArray::fromStdString(text); };
        const std::string start = resultsFileStart();
        const std::string row1 = resultsRow(earlier(1)), row2 = resultsRow(earlier(2));
        const std::string torn = row1.substr(0, row1.size() / 2) + "\r\n";

        QTest::newRow("earlier runs and this run's rows in the file")
            << bytes(start + row1 + row2 + resultsRow(ofThisRun(1))) << 4 << 0 << QString();
        QTest::newRow("a row cut short, then a later run")
            << bytes(start + torn + row2) << 3 << 0 << QString("2 行目");
        // row1 appears twice but is kept once: 2 earlier rows + 2 of this run = 4, with 1
        // duplicate.
        QTest::newRow("a row twice") << bytes(start + row1 + row2 + row1) << 4 << 1 << QString();
        QTest::newRow("not a results file") << QByteArray("x,y\r\n1,2\r\n") << 2 << 0 << QString("1 行目");
        Judgment changed = earlier(2);
        changed.longer = !changed.longer;
        // The same judgment read with two different contents makes the file's rows unusable as a
        // whole. Only run()'s two judgments are given, with one problem.
        QTest::newRow("one judgment with two contents")
            << bytes(start + row1 + row2 + resultsRow(changed)) << 2 << 0 << QString("2 か所で違います");
    }
    void fileAndRun()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, judgments);
        QFETCH(int, duplicates);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString path = dir.filePath("run.csv");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();

        // The file is written first and then gathered with thisRun and run(), the way the analysis
        // window receives them while recording.
        const GatheredJudgments all = gatherJudgments(path.toStdString(), thisRun, run());
        QCOMPARE(int(all.judgments.size()), judgments);
        QCOMPARE(int(all.duplicates), duplicates);
        if (problem.isEmpty()) {
            QVERIFY(all.problems.empty());
        } else {
            QCOMPARE(all.problems.size(), std::size_t(1));
            // The problem must contain the expected piece and also the file's path. The path's
            // check follows on the next line.
            QVERIFY2(QString::fromStdString(all.problems[0]).contains(problem), all.problems[0].c_str());
            QVERIFY(QString::fromStdString(all.problems[0]).contains(path));
        }
        // This run's judgments are always all there, last, as they are in memory.
        QCOMPARE(all.judgments.back().session, thisRun);
        QCOMPARE(all.judgments.back().trial, 2);
    }

    void missingFileIsSaidAndTheRunStays()
    {
        QTemporaryDir dir;
        // A results file that does not exist is one problem. The run's judgments are still all
        // given.
        const GatheredJudgments all = gatherJudgments(dir.filePath("gone.csv").toStdString(), thisRun, run());
        QCOMPARE(all.judgments.size(), std::size_t(2));
        QCOMPARE(all.problems.size(), std::size_t(1));
    }

    void notRecording()
    {
        // An empty path means no file is being recorded. The run's judgments come back alone, with
        // nothing said and nothing dropped.
        const GatheredJudgments all = gatherJudgments("", thisRun, run());
        QCOMPARE(all.judgments.size(), std::size_t(2));
        QVERIFY(all.problems.empty());
        QCOMPARE(all.duplicates, std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(TestGatheredJudgments)
#include "test_gathered_judgments.moc"
