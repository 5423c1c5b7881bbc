// The results file's text as written: the header, one row per judgment, quoting and the
// reaction time's decimal.
#include <QtTest>

#include <cmath>
#include <limits>
#include <locale>

#include "ResultsTestSupport.h"
#include "results/ResultsCsv.h"

namespace {

// A locale that writes numbers the German way, to catch formatting that follows it.
class DecimalComma : public std::numpunct<char> {
protected:
    // Under this locale, stream formatting would give 1234.5 as "1.234,5". The results file must
    // not follow it.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

class TestResultsCsv : public QObject {
    Q_OBJECT

private slots:
    void header()
    {
        // There are 21 column names, in the order the fields appear in every row.
        QCOMPARE(resultsHeader(),
                 std::string("session,observer,series,trial,time,kind,lineLength,lineWidth,frameGray,fillGray,"
                             "frameWidth,finWidth,finGray,finLength,finAngle,pairGap,compLength,compHeight,"
                             "judgment,longer,rt_ms"));
        // The start of a new file is the byte order mark, then the header, then CR LF.
        QCOMPARE(resultsFileStart(), "\xEF\xBB\xBF" + resultsHeader() + "\r\n");
    }

    void wholeRow()
    {
        Judgment j;
        j.session = "2026-12-17T10:56:20.123+09:00 labpc 4242";
        j.observer = "山田";
        j.series = 3;
        j.trial = 11;
        j.time = "2026-12-17T10:58:01.007+09:00";
        // The figure's eleven integers fill the columns from kind to pairGap in this order.
        // compLength and compHeight follow them.
        j.figure = {2, 150, 3, 0, 255, 1, 2, 0, 30, 45, 80};
        j.compLength = 170;
        j.compHeight = 4;
        j.longer = true;
        j.rtMs = 523.44;
        // longer true is written as 大 in the judgment column and 1 in longer. 523.44 ms is rounded
        // to one decimal: 523.4.
        QCOMPARE(resultsRow(j), std::string("2026-12-17T10:56:20.123+09:00 labpc 4242,山田,3,11,"
                                            "2026-12-17T10:58:01.007+09:00,2,150,3,0,255,1,2,0,30,45,80,170,4,"
                                            "大,1,523.4\r\n"));
        // longer false gives 小 and 0. The 32-bit extremes are written in full, with no grouping
        // and no exponent.
        j.longer = false;
        j.figure.lineLength = std::numeric_limits<std::int32_t>::min();
        j.compLength = std::numeric_limits<std::int32_t>::max();
        const std::string row = resultsRow(j);
        QVERIFY(row.find(",-2147483648,") != std::string::npos);
        QVERIFY(row.find(",2147483647,4,小,0,523.4\r\n") != std::string::npos);
    }

    // A field is quoted only when it holds a comma, a quote, CR or LF, and each quote inside is
    // doubled. Blanks and non-ASCII text pass unchanged.
    void quoting_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << QByteArray("Tanaka") << QByteArray("Tanaka");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
        QTest::newRow("Japanese") << QByteArray("観察者・田中") << QByteArray("観察者・田中");
        QTest::newRow("blanks kept as they are") << QByteArray(" a b ") << QByteArray(" a b ");
        QTest::newRow("comma") << QByteArray("Tanaka, K.") << QByteArray("\"Tanaka, K.\"");
        QTest::newRow("quote doubled") << QByteArray("K \"Ken\" T") << QByteArray("\"K \"\"Ken\"\" T\"");
        // A lone quote is doubled and then enclosed in quotes, which makes four quote characters.
        QTest::newRow("lone quote") << QByteArray("\"") << QByteArray("\"\"\"\"");
        QTest::newRow("CR LF") << QByteArray("a\r\nb") << QByteArray("\"a\r\nb\"");
        QTest::newRow("LF") << QByteArray("a\nb") << QByteArray("\"a\nb\"");
        QTest::newRow("CR") << QByteArray("a\rb") << QByteArray("\"a\rb\"");
        QTest::newRow("all of them, Japanese")
            << QByteArray("田中,\"健\"\r\n") << QByteArray("\"田中,\"\"健\"\"\r\n\"");
    }
    void quoting()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, field);
        QCOMPARE(csvField(text.toStdString()), field.toStdString());

        // Every text field of a row is quoted alike.
        Judgment j = numberedJudgment(1, text.toStdString());
        j.session = text.toStdString();
        j.time = text.toStdString();
        const std::string f = field.toStdString();
        QVERIFY(resultsRow(j).starts_with(f + "," + f + ",1,1," + f + ",1,"));
    }

    void milliseconds_data()
    {
        // Reaction times are written in fixed notation with exactly one decimal and no grouping. A
        // negative, negative zero, NaN or infinite value is written as 0.0. For example, 0.04
        // rounds to 0.0 and 523.46 rounds to 523.5.
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("one decimal kept") << 523.4 << QByteArray("523.4");
        QTest::newRow("rounded down") << 523.44 << QByteArray("523.4");
        QTest::newRow("rounded up") << 523.46 << QByteArray("523.5");
        QTest::newRow("whole number") << 600.0 << QByteArray("600.0");
        QTest::newRow("zero") << 0.0 << QByteArray("0.0");
        QTest::newRow("below a twentieth") << 0.04 << QByteArray("0.0");
        QTest::newRow("no grouping of large values") << 1234567.89 << QByteArray("1234567.9");
        QTest::newRow("never exponent") << 1e20 << QByteArray("100000000000000000000.0");
        QTest::newRow("minus zero") << -0.0 << QByteArray("0.0");
        QTest::newRow("negative") << -3.0 << QByteArray("0.0");
        QTest::newRow("not a number") << std::nan("") << QByteArray("0.0");
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QByteArray("0.0");
    }
    void milliseconds()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        Judgment j = numberedJudgment(1);
        j.rtMs = value;
        QVERIFY(resultsRow(j).ends_with("," + text.toStdString() + "\r\n"));
    }

    void localeLeavesTheDecimalPointAlone()
    {
        // std::locale::global returns the locale it replaces. That locale is put back before
        // QVERIFY2, so a failure does not leave the comma locale in place for the tests that
        // follow.
        const std::locale before = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
        Judgment j = numberedJudgment(1);
        j.rtMs = 1234.5;
        j.compLength = 12345;
        const std::string row = resultsRow(j);
        std::locale::global(before);
        // Both the integer 12345 and the time 1234.5 must be free of the locale's separators.
        QVERIFY2(row.ends_with(",12345,3,大,1,1234.5\r\n"), row.c_str());
    }
};

QTEST_APPLESS_MAIN(TestResultsCsv)
#include "test_results_csv.moc"
