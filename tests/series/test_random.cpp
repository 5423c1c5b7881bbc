// The generator: the seed from the time of day, the recurrence and the 64-bit product.
#include <QtTest>

#include "series/Random.h"

class TestRandom : public QObject {
    Q_OBJECT

private slots:
    void randomFollowsTheRecurrence_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<qint32>("n");
        QTest::addColumn<QList<qint32>>("results");
        QTest::addColumn<quint32>("finalState");

        // Each row sets the state, draws as many values as its list holds, and checks both the
        // values and the state left behind.
        QTest::newRow("zero seed") << 0u << 11 << QList<qint32>{0, 0, 9, 2} << 870078620u;
        QTest::newRow("all bits set wraps the product") << 0xFFFFFFFFu << 11 << QList<qint32>{10, 2, 5, 1} << 567969323u;
        QTest::newRow("last millisecond of the day") << 86399999u << 11 << QList<qint32>{7, 10, 3, 2} << 994124331u;
        // n is at the qint32 maximum, and the expected results hold only if no bits of the product
        // are lost.
        QTest::newRow("large n keeps all 64 bits") << 0x80000000u << 2147483647 << QList<qint32>{1073741823, 1141129730}
                                                  << 2282259462u;
    }
    void randomFollowsTheRecurrence()
    {
        QFETCH(quint32, seed);
        QFETCH(qint32, n);
        QFETCH(QList<qint32>, results);
        QFETCH(quint32, finalState);

        // RandSeed is global state that Random advances on each call, so setting it first makes
        // the draws repeatable.
        RandSeed = seed;
        QList<qint32> drawn;
        for (qsizetype i = 0; i < results.size(); ++i)
            drawn << Random(n);
        QCOMPARE(drawn, results);
        QCOMPARE(RandSeed, finalState);
    }

    // A hundred thousand draws from a fixed state, each required to lie from 0 to 10.
    void resultsStayBelowN()
    {
        RandSeed = 987654321u;
        for (int i = 0; i < 100000; ++i) {
            const auto r = Random(11);
            QVERIFY2(r >= 0 && r < 11, qPrintable(QString::number(r)));
        }
    }

    void randomizeSeedsFromMillisecondsSinceUtcMidnight()
    {
        // Reads the milliseconds since UTC midnight, the quantity Randomize is expected to seed
        // from.
        const auto utc = [] {
            const QTime t = QDateTime::currentDateTimeUtc().time();
            return static_cast<quint32>(t.msecsSinceStartOfDay());
        };
        quint32 before = 0;
        quint32 after = 0;
        // Retry across midnight, where the two readings would straddle the wrap.
        for (int attempt = 0; attempt < 3; ++attempt) {
            before = utc();
            Randomize();
            after = utc();
            // A second reading smaller than the first means midnight passed between them; up to
            // three tries look for a pair that does not straddle it.
            if (before <= after)
                break;
        }
        QVERIFY2(RandSeed >= before && RandSeed <= after,
                 qPrintable(QStringLiteral("%1 not in [%2, %3]").arg(RandSeed).arg(before).arg(after)));
        // A day has 86400000 milliseconds, so the value must stay below that.
        QVERIFY(millisecondsSinceUtcMidnight() < 86400000u);
    }
};

QTEST_GUILESS_MAIN(TestRandom)
#include "test_random.moc"
