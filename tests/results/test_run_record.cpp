// The record of every judgment of the run.
#include <QtTest>

#include "ResultsTestSupport.h"
#include "results/RunRecord.h"

class TestRunRecord : public QObject {
    Q_OBJECT

private slots:
    void keepsEveryJudgmentInOrder()
    {
        RunRecord record;
        QVERIFY(record.empty());
        QCOMPARE(record.judgments().size(), std::size_t(0));
        // Over two block boundaries.
        const int count = 10000;
        record.append(numberedJudgment(1));
        const Judgment* first = &record[0];
        for (int n = 2; n <= count; ++n)
            record.append(numberedJudgment(n));
        QCOMPARE(record.size(), std::size_t(count));
        // A judgment never moves once recorded: no append copies the run.
        QCOMPARE(&record[0], first);
        const std::vector<Judgment> all = record.judgments();
        QCOMPARE(all.size(), std::size_t(count));
        for (int n = 1; n <= count; ++n) {
            QVERIFY2(record[n - 1] == numberedJudgment(n), qPrintable(QString::number(n)));
            QVERIFY2(all[n - 1] == numberedJudgment(n), qPrintable(QString::number(n)));
        }
    }
};

QTEST_APPLESS_MAIN(TestRunRecord)
#include "test_run_record.moc"
