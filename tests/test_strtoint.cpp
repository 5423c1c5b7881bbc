// The conversion of a box's text to an integer, and its error message.
#include <QtTest>

#include "runtime/Exceptions.h"
#include "stimulus/StrToInt.h"

class TestStrToInt : public QObject {
    Q_OBJECT
private slots:
    void converts_data();
    void converts();
    void fails_data();
    void fails();
};

// Each row pairs a text with the int it must give. Together the rows fix which blanks, signs and
// prefixes are accepted, and the exact ends of the 32-bit range in both bases.
void TestStrToInt::converts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    // decimal
    QTest::newRow("plain") << QByteArray("150") << 150;
    QTest::newRow("lone zero") << QByteArray("0") << 0;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("many leading zeros") << QByteArray("0000000000000000000012") << 12;
    QTest::newRow("leading blank") << QByteArray(" 12") << 12;
    QTest::newRow("several leading blanks") << QByteArray("   -5") << -5;
    QTest::newRow("plus") << QByteArray("+12") << 12;
    QTest::newRow("minus zero") << QByteArray("-0") << 0;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int, so its negation would not be an int expression.
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("largest with plus and zeros") << QByteArray("+002147483647") << 2147483647;
    // hexadecimal
    QTest::newRow("dollar") << QByteArray("$1F") << 31;
    // The prefixes $, x, X, 0x and 0X all select base 16, and the hex digits themselves may be
    // upper or lower case.
    QTest::newRow("x") << QByteArray("x1F") << 31;
    QTest::newRow("X") << QByteArray("X1F") << 31;
    QTest::newRow("0x") << QByteArray("0x1F") << 31;
    QTest::newRow("0X") << QByteArray("0X1F") << 31;
    QTest::newRow("lower-case digits") << QByteArray("$ff") << 255;
    // Eight hex digits are read as a 32-bit pattern, so a set top bit gives a negative result
    // instead of an overflow.
    QTest::newRow("all ones is -1") << QByteArray("$ffffffff") << -1;
    QTest::newRow("top bit is the minimum") << QByteArray("$80000000") << int(-2147483647 - 1);
    // Leading zeros do not count toward the eight-digit limit; only "$100000000", with nine
    // significant digits, is rejected.
    QTest::newRow("eight digits after zeros") << QByteArray("$000000007FFFFFFF") << 2147483647;
    QTest::newRow("blank before hex") << QByteArray("  0x10") << 16;
    // texts of any length are read whole
    QTest::newRow("a million characters of blanks") << QByteArray(999'999, ' ') + "7" << 7;
    QTest::newRow("a million characters of zeros") << QByteArray(999'999, '0') + "7" << 7;
}

void TestStrToInt::converts()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    // The QByteArray goes through std::string, which keeps every byte, so the converter sees
    // exactly the row's text.
    QCOMPARE(StrToInt(text.toStdString()), value);
}

void TestStrToInt::fails_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blanks only") << QByteArray("   ");
    QTest::newRow("trailing blank") << QByteArray("12 ");
    QTest::newRow("inner blank") << QByteArray("1 2");
    QTest::newRow("blank after sign") << QByteArray("- 1");
    // Only the space counts as a leading blank; a tab makes the text fail.
    QTest::newRow("tab is no blank") << QByteArray("\t12");
    QTest::newRow("lone minus") << QByteArray("-");
    QTest::newRow("two signs") << QByteArray("+-1");
    // A sign is accepted only in decimal, never in front of a hex prefix.
    QTest::newRow("sign before hex") << QByteArray("-$1F");
    QTest::newRow("sign before 0x") << QByteArray("+0x1F");
    QTest::newRow("decimal point") << QByteArray("1.5");
    QTest::newRow("comma") << QByteArray("1,5");
    // Digits outside ASCII are rejected, even though they look like numbers.
    QTest::newRow("full-width digits") << QByteArray("１２");
    QTest::newRow("letters") << QByteArray("abc");
    QTest::newRow("one too large") << QByteArray("2147483648");
    QTest::newRow("one too small") << QByteArray("-2147483649");
    QTest::newRow("far too large") << QByteArray("99999999999");
    QTest::newRow("dollar alone") << QByteArray("$");
    QTest::newRow("0x alone") << QByteArray("0x");
    QTest::newRow("nine hex digits") << QByteArray("$100000000");
    QTest::newRow("hex letter beyond F") << QByteArray("$1G");
    QTest::newRow("hex digits without prefix") << QByteArray("1F");
    QTest::newRow("double prefix") << QByteArray("$0x1");
    // The length argument keeps the NUL inside the array, and the std::string built from it keeps
    // it too. Reading therefore does not end at the NUL, and the text fails as a whole.
    QTest::newRow("embedded NUL") << QByteArray("1\0002", 3);
    QTest::newRow("a blank after a million characters") << QByteArray(999'999, ' ') + "7 ";
}

void TestStrToInt::fails()
{
    QFETCH(QByteArray, text);
    // The same std::string is used for the call and for the expected message, so every byte the
    // message repeats must match exactly.
    const std::string input = text.toStdString();
    try {
        StrToInt(input);
        QFAIL("no error raised");
    } catch (const EConvertError& e) {
        // The whole text, leading blanks included, stands between the apostrophes.
        QCOMPARE(e.Message(), "'" + input + "' は整数ではありません");
    }
    // The variant that does not throw must report failure on every input that makes StrToInt
    // throw. The value passed in is not checked afterwards.
    std::int32_t value = 42;
    QVERIFY(!tryStrToInt(input, value));
}

QTEST_GUILESS_MAIN(TestStrToInt)
#include "test_strtoint.moc"
