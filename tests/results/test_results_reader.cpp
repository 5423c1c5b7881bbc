// Reading a results file's text: what it accepts, what it gives back, and where it says
// the first fault is.
#include <QtTest>

#include <vector>

#include "ResultsTestSupport.h"
#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"

namespace {

// The byte order mark on its own, used to build file starts by hand, such as a header without its
// line end or the mark written twice.
const std::string bom = "\xEF\xBB\xBF";

// The fields of numberedJudgment(1) as written, to change one at a time.
std::vector<std::string> rowFields()
{
    std::vector<std::string> fields;
    // The split ignores quotes. The fields are right only while the row of numberedJudgment(1) has
    // no quoted field.
    const std::string row = resultsRow(numberedJudgment(1));
    std::size_t start = 0;
    for (std::size_t comma; (comma = row.find(',', start)) != std::string::npos; start = comma + 1)
        fields.push_back(row.substr(start, comma - start));
    // resultsRow ends with CR LF, so the last field stops 2 bytes before the end.
    fields.push_back(row.substr(start, row.size() - 2 - start)); // without CR LF
    return fields;
}

std::string join(const std::vector<std::string>& fields)
{
    // Fields are joined without quoting. Text placed by rowWith goes in raw, which is how the
    // quoting faults below are built.
    std::string line = fields.front();
    for (std::size_t i = 1; i < fields.size(); ++i)
        line += "," + fields[i];
    return line;
}

// A row with field `column` (from 1) replaced.
QByteArray rowWith(std::size_t column, const std::string& text)
{
    std::vector<std::string> fields = rowFields();
    fields[column - 1] = text;
    return QByteArray::fromStdString(join(fields));
}

QByteArray goodRow()
{
    // The row has no line end, so each case can choose CR LF, LF, CR or none.
    return QByteArray::fromStdString(join(rowFields()));
}

QByteArray start()
{
    return QByteArray::fromStdString(resultsFileStart());
}

QByteArray header()
{
    return QByteArray::fromStdString(resultsHeader());
}

} // namespace

class TestResultsReader : public QObject {
    Q_OBJECT

private slots:
    void accepts_data()
    {
        // Each row gives the text and the number of rows the reader must return.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("rows");
        const QByteArray row = goodRow();
        QTest::newRow("header alone") << start() << 0;
        // A header with no line end still counts as a header with no rows.
        QTest::newRow("header without a line end") << QByteArray(bom.c_str()) + header() << 0;
        QTest::newRow("mark, CR LF") << start() + row + "\r\n" + row + "\r\n" << 2;
        // The reader does not require the byte order mark.
        QTest::newRow("no mark") << header() + "\r\n" + row + "\r\n" << 1;
        QTest::newRow("LF only") << header() + "\n" + row + "\n" + row + "\n" << 2;
        QTest::newRow("CR LF and LF mixed") << header() + "\n" + row + "\r\n" + row + "\n" << 2;
        // Empty lines, whether CR LF or LF, are skipped and are not counted as rows.
        QTest::newRow("empty lines skipped") << start() + "\r\n" + row + "\r\n\r\n\n" + row + "\r\n\r\n" << 2;
        QTest::newRow("last row without a line end") << start() + row + "\r\n" + row << 2;
        // A lone CR at the very end of the text ends the last row. Inside a line, a lone CR is a
        // fault; see faults.
        QTest::newRow("last row ended by CR alone") << start() + row + "\r\n" + row + "\r" << 2;
        // mid(8) drops "session," from the header, because "session" has 7 characters and then
        // comes the comma. The first name is then written again in quotes.
        QTest::newRow("quoted header names") << "\"session\"," + header().mid(8) + "\r\n" + row + "\r\n" << 1;
        // Each comma becomes "," and the line is wrapped in quotes, so every one of the 21 fields
        // is quoted.
        QTest::newRow("every field quoted")
            << start() + "\"" + QByteArray(row).replace(",", "\",\"") + "\"\r\n" << 1;
        QTest::newRow("integers at the ends of their range")
            << start() + rowWith(7, "-2147483648") + "\r\n" + rowWith(18, "2147483647") + "\r\n" << 2;
        QTest::newRow("leading zeros") << start() + rowWith(3, "007") + "\r\n" << 1;
        // The reaction time takes exponent, integer and plain decimal forms: 1.5e3 reads as 1500.
        QTest::newRow("reaction times as R or pandas may write them")
            << start() + rowWith(21, "1.5e3") + "\r\n" + rowWith(21, "523") + "\r\n" + rowWith(21, "0.25") + "\r\n"
            << 3;
        // Session and time may hold any text, the empty one included. The second row has no line
        // end and is still a whole row.
        QTest::newRow("any text as session and time") << start() + rowWith(1, "") + "\r\n" + rowWith(5, "x") << 2;
        // A row being written or cut off by a crash, where the writer stopped.
        const QByteArray cut = goodRow();
        // These lengths give 1 byte, a row cut mid-field, a row cut one byte into 大 (a multibyte
        // character), and all but the row's last byte. Each unended last line of these is dropped
        // without a fault, so only the first row is read.
        for (const int length : {1, 20, 60, int(cut.indexOf("大")) + 1, int(cut.size()) - 1})
            QTest::addRow("cut-off last row, %d bytes", length) << start() + row + "\r\n" + cut.left(length) << 1;
        QTest::newRow("cut-off row inside a quoted field")
            << start() + row + "\r\n" + rowWith(2, "\"Tanaka, K.").left(60) << 1;
    }
    void accepts()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, rows);
        // The name given is used only in messages.
        const std::vector<Judgment> judgments = readResults(text.toStdString(), "r.csv");
        QCOMPARE(int(judgments.size()), rows);
        for (const Judgment& j : judgments) {
            QCOMPARE(j.observer, numberedJudgment(1).observer);
            QCOMPARE(j.figure.finAngle, 45);
            QCOMPARE(j.longer, true);
        }
    }

    void roundTrip()
    {
        std::vector<Judgment> written;
        // Empty, comma, quotes, CR LF, bare LF and CR, non-ASCII text, a single blank and a lone
        // quote: every way a field must be quoted, or must not be.
        const char* observers[] = {"", "Tanaka, K.", "K \"Ken\" T", "二行\r\nの名前", "a\nb\rc", "観察者・田中", " ", "\""};
        int n = 1;
        for (const char* observer : observers) {
            Judgment j = numberedJudgment(n++, observer);
            // The session is prefixed with a comma and a quote, so every session must be quoted
            // and read back whole.
            j.session = std::string("s,\"") + observer;
            // n has already been incremented, so the first judgment gets 2 × 17.3 = 34.6. The
            // times vary in their decimal.
            j.rtMs = n * 17.3;
            written.push_back(j);
        }
        // The last judgment holds 32-bit extremes and negative numbers in the figure, and a time
        // of 0.
        written.back().figure = {3, INT32_MIN, INT32_MAX, -1, 0, 0, 0, 0, 0, -360, 0};
        written.back().rtMs = 0;
        std::string text = resultsFileStart();
        for (const Judgment& j : written)
            text += resultsRow(j);
        std::vector<Judgment> read = readResults(text, "r.csv");
        QCOMPARE(read.size(), written.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            // Times are written with one decimal, so only tenths are compared. The time is then
            // copied across so that == checks every other field.
            QCOMPARE(std::round(read[i].rtMs * 10), std::round(written[i].rtMs * 10));
            read[i].rtMs = written[i].rtMs;
            QVERIFY2(read[i] == written[i], read[i].observer.c_str());
        }
    }

    void faults_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The line and column are counted from 1. They appear at the start of the message and are
        // returned by line() and column().
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("problem");
        const QByteArray s = start();
        const QByteArray ok = goodRow() + "\r\n";

        // The header
        QTest::newRow("empty file") << QByteArray() << 1 << 1 << "見出しの行がありません";
        // The byte order mark alone has no header line at all.
        QTest::newRow("mark alone") << QByteArray(bom.c_str()) << 1 << 1 << "見出しの行がありません";
        // An empty first line is a header whose first name is empty, so column 1 is reported as
        // not "session".
        QTest::newRow("empty first line") << "\r\n" + ok << 1 << 1 << "「session」のはずです";
        QTest::newRow("a column renamed")
            << QByteArray(header()).replace("judgment", "Judgment") + "\r\n" << 1 << 19 << "「judgment」のはずです";
        QTest::newRow("a column missing")
            << QByteArray(header()).replace(",rt_ms", "") + "\r\n" << 1 << 21 << "次は「rt_ms」のはずです";
        QTest::newRow("a column too many") << header() + ",note\r\n" << 1 << 22 << "見出しの列が多すぎます";
        // The second mark is read as part of the first name, which is then not "session".
        QTest::newRow("the mark twice") << QByteArray(bom.c_str()) + start() << 1 << 1 << "「session」";

        // Quoting
        QTest::newRow("quote never closed in a number")
            << s + ok + rowWith(7, "\"150") + "\r\n" + ok << 3 << 7 << "引用符が閉じていません";
        // A closing quote must be followed by a comma or the line end.
        QTest::newRow("text after the closing quote") << s + rowWith(2, "\"Ta\"naka") + "\r\n" << 2 << 2 << "閉じた引用符の後";
        QTest::newRow("quote inside an unquoted field") << s + rowWith(2, "Ta\"naka") + "\r\n" << 2 << 2 << "引用符で囲まれていない";
        // A lone CR inside a line is refused, although at the very end of the text it ends the
        // last row.
        QTest::newRow("CR alone inside a line") << s + rowWith(2, "Ta\rnaka") + "\r\n" << 2 << 2 << "CR だけ";

        // Rows too short or too long
        QTest::newRow("one column too many") << s + goodRow() + ",x\r\n" << 2 << 22 << "列が多すぎます";
        // A time written with a decimal comma, such as 523,5, splits into one field too many. It
        // is refused rather than read as a different value.
        QTest::newRow("decimal comma splits the time") << s + goodRow() + ",5\r\n" << 2 << 22 << "列が多すぎます";
        // A short row is a row cut short (tornRows) only where each field could be one.
        QTest::newRow("a short row with a word for a number") << s + "x,y,1,z\r\n" + ok << 2 << 4 << "整数ではありません";
        QTest::newRow("a short row with a quote inside a field")
            << s + "x,y\"z\r\n" + ok << 2 << 2 << "引用符で囲まれていない";
        // The row stops just before the judgment, and X stands in its place. No answer can begin
        // with X, so column 19 is reported.
        QTest::newRow("a short row with a judgment in other letters")
            << s + goodRow().left(goodRow().indexOf("大")) + "X\r\n" + ok << 2 << 19 << "「大」か「小」";
        // In a row cut to 60 bytes, series 0 in column 3 is still reported. Fields are checked in
        // order and the first fault wins.
        QTest::newRow("an earlier fault comes first in a short row")
            << s + rowWith(3, "0").left(60) + "\r\n" << 2 << 3 << "1 以上";

        // Each column's values
        QTest::newRow("text that is not UTF-8") << s + rowWith(2, "\x93\x63\x92\x86") + "\r\n" << 2 << 2 << "UTF-8";
        // Series must be at least 1, trial 1 to 11 and kind 0 to 3. Integers take only an optional
        // minus and digits: no decimal, blank or plus.
        QTest::newRow("series 0") << s + rowWith(3, "0") + "\r\n" << 2 << 3 << "1 以上の整数";
        QTest::newRow("series not a number") << s + rowWith(3, "one") + "\r\n" << 2 << 3 << "整数ではありません";
        QTest::newRow("series empty") << s + rowWith(3, "") + "\r\n" << 2 << 3 << "整数ではありません";
        QTest::newRow("trial 0") << s + rowWith(4, "0") + "\r\n" << 2 << 4 << "1 から 11 まで";
        QTest::newRow("trial 12") << s + rowWith(4, "12") + "\r\n" << 2 << 4 << "1 から 11 まで";
        QTest::newRow("kind 4") << s + rowWith(6, "4") + "\r\n" << 2 << 6 << "0 から 3 まで";
        QTest::newRow("kind -1") << s + rowWith(6, "-1") + "\r\n" << 2 << 6 << "0 から 3 まで";
        QTest::newRow("a decimal for an integer") << s + rowWith(7, "150.0") + "\r\n" << 2 << 7 << "整数ではありません";
        QTest::newRow("blank before an integer") << s + rowWith(8, " 3") + "\r\n" << 2 << 8 << "整数ではありません";
        QTest::newRow("plus before an integer") << s + rowWith(9, "+3") + "\r\n" << 2 << 9 << "整数ではありません";
        // 2147483648 is one above the 32-bit maximum. The row below uses one below the minimum.
        QTest::newRow("above 32 bits") << s + rowWith(17, "2147483648") + "\r\n" << 2 << 17 << "32 ビット";
        QTest::newRow("below 32 bits") << s + rowWith(16, "-2147483649") + "\r\n" << 2 << 16 << "32 ビット";
        // judgment takes only the two characters 大 and 小.
        QTest::newRow("judgment neither") << s + rowWith(19, "中") + "\r\n" << 2 << 19 << "「大」か「小」";
        QTest::newRow("judgment in other letters") << s + rowWith(19, "1") + "\r\n" << 2 << 19 << "「大」か「小」";
        QTest::newRow("longer 2") << s + rowWith(20, "2") + "\r\n" << 2 << 20 << "1 か 0";
        // numberedJudgment(1) is 大, so longer must be 1. A value of 0 is refused as disagreeing
        // with it.
        QTest::newRow("longer disagrees") << s + rowWith(20, "0") + "\r\n" << 2 << 20 << "judgment が「大」なら 1";
        // The time must be a finite number of 0 or more. A negative value, nan, inf, a value
        // beyond a double, an empty field or a trailing unit are all refused at column 21.
        QTest::newRow("negative time") << s + rowWith(21, "-1.0") + "\r\n" << 2 << 21 << "0 以上の有限の数";
        QTest::newRow("time not a number") << s + rowWith(21, "nan") + "\r\n" << 2 << 21 << "0 以上の有限の数";
        QTest::newRow("infinite time") << s + rowWith(21, "inf") + "\r\n" << 2 << 21 << "0 以上の有限の数";
        QTest::newRow("time beyond a double") << s + rowWith(21, "1e999") + "\r\n" << 2 << 21 << "0 以上の有限の数";
        QTest::newRow("time empty") << s + rowWith(21, "") + "\r\n" << 2 << 21 << "0 以上の有限の数";
        QTest::newRow("time with a unit") << s + rowWith(21, "523.4ms") + "\r\n" << 2 << 21 << "0 以上の有限の数";

        // Where: lines counted as a text editor counts them
        QTest::newRow("third row") << s + ok + ok + rowWith(4, "99") + "\r\n" << 4 << 4 << "1 から 11 まで";
        QTest::newRow("after empty lines") << s + "\r\n" + ok + "\n\n" + rowWith(4, "99") + "\r\n" << 6 << 4 << "1 から 11 まで";
        QTest::newRow("after a name of two lines")
            << s + rowWith(2, "\"two\r\nlines\"") + "\r\n" + rowWith(6, "9") + "\r\n" << 4 << 6 << "0 から 3 まで";
        QTest::newRow("a field after a name of two lines")
            << s + rowWith(2, "\"two\nlines\"").replace(",3,大", ",3,x") + "\r\n" << 3 << 19 << "「大」か「小」";
        QTest::newRow("a fault after a name of two lines, in its next field")
            << s + rowWith(2, "\"two\nlines\"").replace(",1,1,", ",0,1,") + "\r\n" << 3 << 3 << "1 以上";
        QTest::newRow("a faulty name of two lines")
            << s + rowWith(2, "\"two\nlines\x80\"") + "\r\n" << 2 << 2 << "UTF-8";
        // Only the very last line, unended, is taken as cut off; a broken row before it is not.
        QTest::newRow("broken row before a last line")
            << s + rowWith(4, "99") + "\r\n" + goodRow() << 2 << 4 << "1 から 11 まで";
    }
    void faults()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, problem);
        try {
            // The path holds non-ASCII characters and must appear unchanged at the start of the
            // message.
            readResults(text.toStdString(), "/data/結果.csv");
            QFAIL("no fault found");
        } catch (const EResultsFormat& e) {
            const QString message = QString::fromStdString(e.Message());
            QVERIFY2(message.startsWith(QString("結果ファイル /data/結果.csv の %1 行目、%2 列目").arg(line).arg(column)),
                     qPrintable(message));
            QVERIFY2(message.contains(problem), qPrintable(message));
            QCOMPARE(int(e.line()), line);
            QCOMPARE(int(e.column()), column);
        }
    }

    // A row cut off by a crash, with rows written after it (the writer ends the cut line
    // first): skipped with a warning naming its line, wherever it is; the rest is read.
    void tornRows_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Each row read carries the line its row starts on. Skipped rows give one warning each,
        // naming their line.
        QTest::addColumn<QList<int>>("lines");    // of the rows read
        QTest::addColumn<QList<int>>("warnings"); // the lines skipped
        const QByteArray s = start();
        const QByteArray ok = goodRow() + "\r\n";
        const QByteArray row = goodRow();
        QTest::newRow("between two runs") << s + ok + row.left(60) + "\r\n" + ok << QList{2, 4} << QList{3};
        QTest::newRow("the first row") << s + row.left(60) + "\r\n" + ok << QList{3} << QList{2};
        // A single field ended by a line end is a cut row, not a fault.
        QTest::newRow("a single field") << s + "x\r\n" + ok << QList{3} << QList{2};
        // chopped(6) drops the end of the row, so it stops before its last field.
        QTest::newRow("every field but the last") << s + row.chopped(6) + "\r\n" + ok << QList{3} << QList{2};
        QTest::newRow("cut after a comma") << s + row.left(row.indexOf("大")) + "\r\n" + ok << QList{3} << QList{2};
        // The cut falls inside the bytes of 大. The partial character at the end of a cut row is
        // not a UTF-8 fault.
        QTest::newRow("cut inside a character")
            << s + row.left(row.indexOf("大") + 1) + "\r\n" + ok << QList{3} << QList{2};
        QTest::newRow("cut inside a negative number")
            << s + rowWith(7, "-2147").left(row.indexOf(",150,") + 4) + "\n" + ok << QList{3} << QList{2};
        QTest::newRow("two of them, LF only")
            << s + row.left(30) + "\n" + ok + row.left(90) + "\n" + ok << QList{3, 5} << QList{2, 4};
        const QByteArray quoted = rowWith(2, "\"Tanaka, K.\"");
        QTest::newRow("cut inside a quoted name")
            << s + ok + quoted.left(quoted.indexOf("K.")) + "\r\n" + ok << QList{2, 4} << QList{3};
        QTest::newRow("cut inside a quoted name, a quoted name next")
            << s + quoted.left(quoted.indexOf("K.")) + "\r\n" + quoted + "\r\n" << QList{3} << QList{2};
        QTest::newRow("after a name of two lines")
            << s + rowWith(2, "\"two\r\nlines\"") + "\r\n" + row.left(40) + "\r\n" + ok << QList{2, 5} << QList{4};
        // A quote opened and never closed reads as a name cut off, whatever follows.
        QTest::newRow("quote never closed") << s + ok + rowWith(2, "\"Tanaka") + "\r\n" + ok << QList{2, 4} << QList{3};
        QTest::newRow("quote never closed, a last row unended")
            << s + rowWith(2, "\"Tanaka") + "\r\n" + goodRow() << QList{3} << QList{2};
        // The unended last line is a row being written: left out without a word.
        QTest::newRow("and one at the end, unended") << s + row.left(50) + "\r\n" + ok + row.left(70) << QList{3} << QList{2};
    }
    void tornRows()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<int>, lines);
        QFETCH(QList<int>, warnings);
        // Gives the judgments, the line each one starts on, and a warning for each skipped row,
        // all in file order.
        const ResultsRead read = readResultsWithWarnings(text.toStdString(), "/data/結果.csv");
        QCOMPARE(QList<int>(read.lines.begin(), read.lines.end()), lines);
        QCOMPARE(read.judgments.size(), read.lines.size());
        for (const Judgment& j : read.judgments)
            QCOMPARE(j.figure.finAngle, 45);
        QStringList expected;
        for (const int line : warnings)
            expected << QString("結果ファイル /data/結果.csv の %1 行目: 途中で切れた行を読み飛ばしました").arg(line);
        QStringList actual;
        for (const std::string& warning : read.warnings)
            actual << QString::fromStdString(warning);
        QCOMPARE(actual, expected);
        // readResults skips the same rows without a word and returns the same judgments.
        QCOMPARE(readResults(text.toStdString(), "r.csv"), read.judgments);
    }

    void readsAFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(start() + goodRow() + "\r\n");
        file.close();
        // readResultsFile reads the file's text with the same rules as readResults.
        QCOMPARE(readResultsFile(path.toStdString()).size(), std::size_t(1));
        QFile more(path);
        QVERIFY(more.open(QIODevice::Append));
        more.write(goodRow().left(50) + "\r\n" + goodRow() + "\r\n");
        more.close();
        const ResultsRead read = readResultsFileWithWarnings(path.toStdString());
        QCOMPARE(read.judgments.size(), std::size_t(2));
        QCOMPARE(read.warnings, std::vector<std::string>{"結果ファイル " + path.toStdString() +
                                                         " の 3 行目: 途中で切れた行を読み飛ばしました"});
        // A missing path and a folder both fail to open, raising EFOpenError rather than giving an
        // empty result.
        QVERIFY_THROWS_EXCEPTION(EFOpenError, readResultsFile(dir.filePath("missing.csv").toStdString()));
        QVERIFY_THROWS_EXCEPTION(EFOpenError, readResultsFile(dir.path().toStdString()));
    }
};

QTEST_APPLESS_MAIN(TestResultsReader)
#include "test_results_reader.moc"
