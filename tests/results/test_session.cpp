// The session text and the local time as the results file writes them.
#include <QtTest>

#include <chrono>
#include <ctime>

#include <unistd.h>

#include "results/Session.h"

using namespace std::chrono;

class TestSession : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function, so a TZ set by one row or test never reaches the next; if
    // there was no TZ before, it is removed rather than set to an empty value.
    void cleanup()
    {
        if (hadTz_)
            qputenv("TZ", tz_);
        else
            qunsetenv("TZ");
        // tzset makes the C library read TZ again; without it, a changed variable would not change
        // what localIsoTime prints.
        tzset();
    }
    void initTestCase()
    {
        // Records whether TZ existed at all, since an unset variable and an empty one are restored
        // differently.
        hadTz_ = qEnvironmentVariableIsSet("TZ");
        tz_ = qgetenv("TZ");
    }

    void localTime_data()
    {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<qint64>("ms"); // since 1970 UTC
        QTest::addColumn<QString>("text");
        const qint64 noon = 1797472580123; // 2026-12-17T01:56:20.123Z
        QTest::newRow("Japan") << QByteArray("JST-9") << noon << "2026-12-17T10:56:20.123+09:00";
        QTest::newRow("UTC has an offset, not Z") << QByteArray("UTC0") << noon << "2026-12-17T01:56:20.123+00:00";
        // POSIX TZ offsets count west of UTC as positive, so NST+3:30 is three and a half hours
        // behind UTC: 01:56:20 becomes 22:26:20 on the previous day.
        QTest::newRow("west of UTC, half hours, the day before")
            << QByteArray("NST+3:30") << noon << "2026-12-16T22:26:20.123-03:30";
        QTest::newRow("summer time") << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << qint64(1784084180123)
                                     << "2026-07-15T04:56:20.123+02:00";
        QTest::newRow("winter time") << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3") << noon
                                     << "2026-12-17T02:56:20.123+01:00";
        QTest::newRow("milliseconds padded") << QByteArray("UTC0") << qint64(1797472580007)
                                             << "2026-12-17T01:56:20.007+00:00";
        QTest::newRow("the epoch") << QByteArray("UTC0") << qint64(0) << "1970-01-01T00:00:00.000+00:00";
        // One millisecond before zero must show the previous second's .999, so the split into
        // seconds and milliseconds has to round down, not toward zero.
        QTest::newRow("before the epoch") << QByteArray("UTC0") << qint64(-1) << "1969-12-31T23:59:59.999+00:00";
    }
    void localTime()
    {
        QFETCH(QByteArray, tz);
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        qputenv("TZ", tz);
        tzset();
        // The time point is built directly from the row's milliseconds since the epoch.
        const system_clock::time_point t{milliseconds(ms)};
        QCOMPARE(QString::fromStdString(localIsoTime(t)), text);
        // Parts of a millisecond are cut, never rounded up into the next one.
        QCOMPARE(QString::fromStdString(localIsoTime(t + microseconds(999))), text);
    }

    void session()
    {
        qputenv("TZ", "JST-9");
        tzset();
        QCOMPARE(makeSessionId(system_clock::time_point{milliseconds(1797472580123)}, "labpc", 4242),
                 std::string("2026-12-17T10:56:20.123+09:00 labpc 4242"));

        // The run's own id must end with this process's id and hold the host name between spaces.
        const std::string run = runSessionId();
        QVERIFY2(run.ends_with(" " + std::to_string(::getpid())), run.c_str());
        // The buffer is zero-filled and one byte is held back, so the name stays terminated even
        // if gethostname truncates it.
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        QVERIFY2(run.find(std::string(" ") + host + " ") != std::string::npos, run.c_str());
        QCOMPARE(runSessionId(), run); // the same for the whole run
        // Both calls return a reference to one stored string rather than building a new one.
        QVERIFY(&runSessionId() == &runSessionId());
    }

private:
    bool hadTz_ = false;
    QByteArray tz_;
};

QTEST_APPLESS_MAIN(TestSession)
#include "test_session.moc"
