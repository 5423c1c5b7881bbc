// mullerlyer-analyze: the JSON's field names (a promise to scripts), its values and nulls,
// the CSV and the table, standard input, the same output for the same seed, its errors
// and exit statuses; and the guide's sample results file made by its generator.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>
#include <fstream>
#include <sstream>

#include "analyze/AnalyzeCommand.h"
#include "analyze/SampleResults.h"
#include "analyze/TextWidth.h"
#include "tests/results/FileSizeLimit.h"
#include "results/ResultsCsv.h"

namespace {

// Everything one in-process call of the command leaves behind: its exit status and the full text
// it wrote to standard output and to standard error. The three are kept apart so that a test can
// demand that one of them is empty.
struct Run {
    int status = 0;
    std::string out;
    std::string err;
};

// Calls runAnalyzeCommand directly instead of starting a process, with string streams standing for
// the three standard streams. standardInput is what "-" reads; it is empty by default, so a call
// without it finds nothing there.
Run run(const QStringList& args, const std::string& standardInput = {})
{
    std::vector<std::string> argv;
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    std::istringstream in(standardInput);
    std::ostringstream out, err;
    Run r;
    r.status = runAnalyzeCommand(argv, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// One observer's counts on one figure: k[i] "大" of n at 100 + 10 i, as file text rows of
// one run.
std::string rows(const std::string& observer, std::int32_t kind, const QList<int>& k, int n = 10)
{
    std::string text;
    int trial = 0;
    // With typical, 11 levels of 10 judgments make 110 rows. trial counts all of them, so series
    // is trial / 11 + 1 and the trial within the series is trial % 11 + 1. For example, trial 12
    // becomes series 2, trial 2, and the last row, trial 109, becomes series 10, trial 11.
    for (qsizetype level = 0; level < k.size(); ++level)
        for (int j = 0; j < n; ++j) {
            Judgment judgment;
            // A run of its own for each call, as real files have: no two rows the same judgment.
            judgment.session = "2026-06-01T10:00:00.000+09:00 lab " + observer + " " + std::to_string(kind);
            judgment.observer = observer;
            judgment.series = trial / 11 + 1;
            judgment.trial = trial % 11 + 1;
            ++trial;
            judgment.time = "2026-06-01T10:00:10.000+09:00";
            // Only kind varies here, so one observer's rows on one kind form one condition. The
            // JSON later reads lineLength 150 and finAngle 30 back from these values.
            judgment.figure = {kind, 150, 1, 0, 255, 1, 1, 0, 50, 30, 150};
            judgment.compLength = 100 + 10 * static_cast<int>(level);
            judgment.compHeight = 1;
            // The first k[level] of the n judgments at a level are "大". With typical, level 2
            // (length 100 + 10 × 2 = 120) gives 9 of 10, which is the levels entry checked in
            // jsonValuesAndNulls.
            judgment.longer = j < k[level];
            judgment.rtMs = 600;
            text += resultsRow(judgment);
        }
    return text;
}

// Counts of "大" for lengths 100 to 200, falling from all to none, so a PSE can be fitted inside
// the range. allLonger is 10 of 10 at all eleven levels, which leaves no crossing to fit.
const QList<int> typical{10, 10, 9, 9, 7, 5, 3, 2, 1, 0, 0};
const QList<int> allLonger(11, 10);

// A parse error only raises a warning. The resulting null document gives an empty object, so
// broken output fails the comparisons that follow rather than stopping the test here.
QJsonObject parseJson(const std::string& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("%s", qPrintable(error.errorString()));
    return doc.object();
}

// Sorting lets key lists be compared with QCOMPARE whatever order they come in.
QStringList sortedKeys(const QJsonObject& object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The twelve stimulus fields. Every condition and every group in the JSON carries them beside its
// own fields.
const QStringList stimulusFields{"kind",     "lineLength", "lineWidth", "frameGray", "fillGray", "frameWidth",
                                 "finWidth", "finGray",    "finLength", "finAngle",  "pairGap",  "compHeight"};

} // namespace

class TestAnalyzeCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void jsonFieldNames();
    void jsonValuesAndNulls();
    void csvTable();
    void humanTable();
    void unnamedObserverAndEqualIllusions();
    void displayWidthOfWideText();
    void standardInput();
    void sameSeedSameOutput();
    void optionsChangeTheAnalysis();
    void errors_data();
    void errors();
    void plotFiles_data();
    void plotFiles();
    void plotOfTooManyConditions();
    void outputFile_data();
    void outputFile();
    void outputWholeOrNotAtAll();
    void duplicatesCountedOnce();
    void tornRowSkippedWithAWarning();
    void standardErrorHoldsOnlyOurMessages();
    void help();
    void sampleResultsFileIsCurrent();
    void documentedExampleIsTheOutput_data();
    void documentedExampleIsTheOutput();

private:
    // Holds every file the tests write. It lives as long as the test object, so a file written
    // under a fixed name is overwritten by the next test function that writes that name.
    QTemporaryDir dir;
    QString fixture; // two observers on one figure, one of them all "大"; one more figure
    // Binary mode keeps the CR LF line ends of results rows unchanged. The function returns the
    // full path, ready to pass as an argument.
    std::string write(const QString& name, const std::string& text)
    {
        const QString path = dir.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << text;
        return path.toStdString();
    }
};

void TestAnalyzeCommand::init()
{
    // Qt Test calls init before each test function, so every test gets a freshly written fixture:
    // abe on kinds 0 and 1 and sato on kind 0 only, three conditions in all.
    fixture = QString::fromStdString(write("class.csv", resultsFileStart() + rows("abe", 0, typical) +
                                                           rows("sato", 0, allLonger) + rows("abe", 1, typical)));
}

// The JSON is a promise to users' scripts: exactly these names, no more, no fewer.
void TestAnalyzeCommand::jsonFieldNames()
{
    // 50 bootstrap samples keep the run short while still filling the interval fields.
    const Run r = run({"--format", "json", "--bootstrap", "50", fixture});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, std::string());
    const QJsonObject doc = parseJson(r.out);
    QCOMPARE(sortedKeys(doc), (QStringList{"conditions", "duplicates", "groups"}));
    // The -1 default makes a missing key fail instead of reading as zero.
    QCOMPARE(doc["duplicates"].toInt(-1), 0);

    const QStringList conditionFields =
        sorted(QStringList{"observer", "levels", "judgments", "model", "pse", "pse_ci", "pse_bracket", "slope", "jnd",
                           "jnd_ci", "illusion", "illusion_percent", "deviance", "df", "p_fit", "bootstrap_failures",
                           "flags", "lapse", "method"} +
               stimulusFields);
    const QJsonArray conditions = doc["conditions"].toArray();
    // abe on two kinds plus sato on one.
    QCOMPARE(conditions.size(), 3);
    for (const QJsonValue& c : conditions) {
        QCOMPARE(sortedKeys(c.toObject()), conditionFields);
        for (const QJsonValue& level : c["levels"].toArray())
            QCOMPARE(sortedKeys(level.toObject()), (QStringList{"compLength", "longer", "n"}));
        // Each interval is either null or exactly two numbers, low and high.
        for (const char* pair : {"pse_ci", "pse_bracket", "jnd_ci"})
            QVERIFY(c[pair].isNull() || c[pair].toArray().size() == 2);
        QVERIFY(c["flags"].isArray());
    }

    const QJsonArray groups = doc["groups"].toArray();
    // The single group has two observers (see jsonValuesAndNulls), so it is kind 0, the figure
    // both abe and sato saw.
    QCOMPARE(groups.size(), 1);
    QCOMPARE(sortedKeys(groups[0].toObject()),
             sorted(QStringList{"observers", "observers_without_illusion", "illusion_mean", "illusion_sd",
                                "illusion_ci", "flags"} +
                    stimulusFields));
}

void TestAnalyzeCommand::jsonValuesAndNulls()
{
    // The "--format=json" spelling is accepted as well as the two-word form.
    const QJsonObject doc = parseJson(run({"--format=json", "--bootstrap", "200", fixture}).out);
    const QJsonArray conditions = doc["conditions"].toArray();
    // Ordered by observer, then figure.
    const QJsonObject abe = conditions[0].toObject();
    QCOMPARE(abe["observer"].toString(), QString("abe"));
    QCOMPARE(abe["kind"].toInt(), 0);
    QCOMPARE(abe["lineLength"].toInt(), 150);
    QCOMPARE(abe["finAngle"].toInt(), 30);
    QCOMPARE(abe["judgments"].toInt(), 110);
    QCOMPARE(abe["levels"].toArray().size(), 11);
    QCOMPARE(abe["levels"][2].toObject(), (QJsonObject{{"compLength", 120}, {"n", 10}, {"longer", 9}}));
    QCOMPARE(abe["model"].toString(), QString("logistic"));
    // R's glm on these counts: PSE 151.012809522488, slope −0.091352326347593.
    QVERIFY(std::fabs(abe["pse"].toDouble() - 151.012809522488) < 1e-6);
    QVERIFY(std::fabs(abe["slope"].toDouble() + 0.091352326347593) < 1e-9);
    // The illusion is the PSE minus lineLength: 151.0128 − 150 = 1.0128 px. As a percent of 150
    // this is 1.0128 / 1.5 ≈ 0.675.
    QVERIFY(std::fabs(abe["illusion"].toDouble() - 1.012809522488) < 1e-6);
    QVERIFY(std::fabs(abe["illusion_percent"].toDouble() - 1.012809522488 / 1.5) < 1e-6);
    // ln 3 is the logit of 0.75, so this is the distance from the PSE to the 75% point: 1.0986 /
    // 0.09135 ≈ 12.03 px.
    QVERIFY(std::fabs(abe["jnd"].toDouble() - std::log(3.0) / 0.091352326347593) < 1e-6);
    QVERIFY(std::fabs(abe["deviance"].toDouble() - 2.24153674130661) < 1e-6);
    // 11 levels minus the 2 fitted parameters leave 9 degrees of freedom.
    QCOMPARE(abe["df"].toInt(), 9);
    // The PSE must lie strictly inside its bootstrap interval.
    QVERIFY(abe["pse_ci"][0].toDouble() < abe["pse"].toDouble() && abe["pse"].toDouble() < abe["pse_ci"][1].toDouble());
    QVERIFY(abe["p_fit"].toDouble() > 0 && abe["p_fit"].toDouble() <= 1);
    QVERIFY(abe["pse_bracket"].isNull());
    QVERIFY(abe["lapse"].isNull());
    QCOMPARE(abe["flags"].toArray(), QJsonArray());

    // All "大": every estimate null, the bracket open above.
    const QJsonObject sato = conditions[2].toObject();
    QCOMPARE(sato["observer"].toString(), QString("sato"));
    for (const char* name : {"pse", "pse_ci", "slope", "jnd", "jnd_ci", "illusion", "illusion_percent", "deviance",
                             "p_fit"})
        QVERIFY2(sato[name].isNull(), name);
    // The longest length tried is 100 + 10 × 10 = 200 and it is still all "大", so the PSE is known
    // only to lie above 200.
    QCOMPARE(sato["pse_bracket"].toArray(), (QJsonArray{200, QJsonValue()}));
    QCOMPARE(sato["flags"].toArray(), QJsonArray{"all_longer"});
    QCOMPARE(sato["bootstrap_failures"].toInt(), 0);

    const QJsonObject group = doc["groups"][0].toObject();
    QCOMPARE(group["observers"].toInt(), 2);
    // sato counts as without an illusion, which leaves abe alone in the mean; the mean therefore
    // equals abe's illusion.
    QCOMPARE(group["observers_without_illusion"].toInt(), 1);
    QVERIFY(std::fabs(group["illusion_mean"].toDouble() - 1.012809522488) < 1e-6);
    // One observer's illusion gives no spread, so both the SD and the interval are null.
    QVERIFY(group["illusion_sd"].isNull() && group["illusion_ci"].isNull());
    QCOMPARE(group["flags"].toArray(), QJsonArray());
}

void TestAnalyzeCommand::csvTable()
{
    const Run r = run({"--format", "csv", "--bootstrap", "0", fixture});
    QCOMPARE(r.status, 0);
    // rfind(..., 0) == 0 tests the start of the text: a UTF-8 byte order mark, then the header.
    QVERIFY(r.out.rfind(std::string(utf8ByteOrderMark) + "observer,kind,lineLength,", 0) == 0);
    const QStringList lines = QString::fromStdString(r.out.substr(utf8ByteOrderMark.size())).split("\r\n");
    QCOMPARE(lines.size(), 5); // header, three conditions, the empty rest after the last CR LF
    QCOMPARE(lines.last(), QString());
    const QStringList header = lines[0].split(',');
    QCOMPARE(header.first(), QString("observer"));
    // Added after the first published columns, in this order.
    QCOMPARE(header.mid(header.size() - 2), (QStringList{"intercept", "method"}));
    // method is the last column and reads "ml" when no method is asked for.
    QCOMPARE(lines[1].split(',').last(), QString("ml"));
    for (const char* name : {"flags", "pse", "pse_ci_low", "pse_ci_high", "pse_bracket_low", "pse_bracket_high", "slope", "jnd",
                             "illusion", "illusion_percent", "deviance", "df", "p_fit", "bootstrap_failures"})
        QVERIFY2(header.contains(name), name);
    // Every data row has as many fields as the header, null fields included, so a field can be
    // found by its header name.
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(lines[row].split(',').size(), header.size());
    const QStringList sato = lines[3].split(',');
    QCOMPARE(sato[header.indexOf("observer")], QString("sato"));
    QCOMPARE(sato[header.indexOf("pse")], QString()); // null is an empty field
    QCOMPARE(sato[header.indexOf("pse_bracket_low")], QString("200"));
    QCOMPARE(sato[header.indexOf("flags")], QString("all_longer"));
    // The CSV prints more digits than the seven compared here.
    QCOMPARE(lines[1].split(',')[header.indexOf("pse")].left(7), QString("151.012"));
}

void TestAnalyzeCommand::humanTable()
{
    // With no --format the table is printed.
    const Run r = run({"--bootstrap", "100", fixture});
    QCOMPARE(r.status, 0);
    const QStringList lines = QString::fromStdString(r.out).split('\n');
    QVERIFY(lines[0].startsWith("モデル: ロジスティック関数"));
    QVERIFY(lines[0].contains("100 回（シード 1）"));
    QVERIFY(lines[2].startsWith("観察者"));
    QVERIFY(lines[2].contains("PSE") && lines[2].contains("錯視量(px)") && lines[2].contains("注記"));
    // Rows come in the same observer-then-figure order as the JSON.
    QVERIFY(lines[3].startsWith("abe") && lines[3].contains("内向図形のみ") && lines[3].contains("151.0"));
    QVERIFY(lines[4].contains("外向図形のみ"));
    QVERIFY(lines[5].startsWith("sato") && lines[5].contains("200〜") && lines[5].contains("すべて「大」"));
    QVERIFY(r.out.find("観察者をまとめた錯視量") != std::string::npos);

    // Right-aligned numbers end in the same terminal column as their heading.
    const std::string header = lines[2].toStdString();
    // header.find("PSE") + 3 is the byte just past the heading. Its display width is the terminal
    // column where the heading ends.
    const std::size_t pseEnd = displayWidth(header.substr(0, header.find("PSE") + 3));
    for (int row = 3; row <= 5; ++row) {
        const std::string line = lines[row].toStdString();
        std::size_t bytes = 0;
        // UTF-8 text takes more bytes than columns, so this measures widths to find the shortest
        // prefix that reaches the column.
        while (bytes < line.size() && displayWidth(line.substr(0, bytes)) < pseEnd)
            ++bytes;
        // The byte ending that column must be part of the number, not padding, and the next byte
        // must be the space before the next column.
        QVERIFY2(line[bytes - 1] != ' ' && line[bytes] == ' ', qPrintable(lines[row]));
    }
}

// An observer recorded without a name reads （なし）, not the "-" of a missing number; a group
// whose observers' illusions are all equal says so instead of a zero-width interval.
void TestAnalyzeCommand::unnamedObserverAndEqualIllusions()
{
    const QString file = QString::fromStdString(
        write("same.csv", resultsFileStart() + rows("", 0, typical) + rows("abe", 0, typical)));
    const Run table = run({"--bootstrap", "0", file});
    QCOMPARE(table.status, 0);
    const QStringList lines = QString::fromStdString(table.out).split('\n');
    QVERIFY2(lines[3].startsWith("（なし）  ") && lines[3].contains("151.0"), qPrintable(lines[3]));
    QVERIFY2(lines[4].startsWith("abe "), qPrintable(lines[4]));
    // indexOf finds the title line of the group section; the column headings come on the next
    // line.
    const qsizetype groupHeader = lines.indexOf("観察者をまとめた錯視量") + 1;
    QVERIFY(lines[groupHeader].endsWith("平均の95%区間  注記"));
    QVERIFY2(lines[groupHeader + 1].endsWith("1.0  0.0              -  錯視量がすべて同じ"),
             qPrintable(lines[groupHeader + 1]));

    const QJsonObject doc = parseJson(run({"--format", "json", "--bootstrap", "0", file}).out);
    // The empty name stays empty in the JSON and sorts before "abe"; only the table shows it as
    // （なし）.
    QCOMPARE(doc["conditions"][0]["observer"].toString(), QString());
    const QJsonObject group = doc["groups"][0].toObject();
    QCOMPARE(group["flags"].toArray(), QJsonArray{"no_spread"});
    // The SD is exactly 0 rather than null, with the no_spread flag; only the interval is null.
    QCOMPARE(group["illusion_sd"].toDouble(-1), 0.0);
    QVERIFY(group["illusion_ci"].isNull());
}

void TestAnalyzeCommand::displayWidthOfWideText()
{
    // Wide characters take two columns and others one. Six wide characters make 12, and 錯視量(px) is
    // 3 × 2 + 4 = 10.
    QCOMPARE(displayWidth("PSE"), std::size_t(3));
    QCOMPARE(displayWidth("内向図形のみ"), std::size_t(12));
    QCOMPARE(displayWidth("錯視量(px)"), std::size_t(10));
    QCOMPARE(displayWidth("すべて「大」"), std::size_t(12));
    QCOMPARE(displayWidth("200〜"), std::size_t(5));
    // padLeft pads to a display width: 大 takes two columns, so two spaces bring it to four.
    QCOMPARE(padLeft("大", 4), std::string("  大"));
}

void TestAnalyzeCommand::standardInput()
{
    const std::string text = resultsFileStart() + rows("abe", 0, typical);
    // "-" names standard input.
    const Run fromStdin = run({"--format", "json", "-"}, text);
    QCOMPARE(fromStdin.status, 0);
    const Run fromFile = run({"--format", "json", QString::fromStdString(write("one.csv", text))});
    // Reading the same text from standard input or from a file gives byte-identical output.
    QCOMPARE(fromStdin.out, fromFile.out);
    // Standard input beside files: the judgments of both.
    const Run both = run({"--format", "json", "--bootstrap", "0", "-", fixture}, resultsFileStart() + rows("ueda", 0, typical));
    // The three fixture conditions plus ueda's one.
    QCOMPARE(parseJson(both.out)["conditions"].toArray().size(), 4);
}

void TestAnalyzeCommand::sameSeedSameOutput()
{
    const Run a = run({"--format", "json", "--seed", "7", "--bootstrap", "300", fixture});
    // b passes the same options in another order and must match a. c differs only in the seed, so
    // its bootstrap results must differ.
    const Run b = run({fixture, "--bootstrap", "300", "--seed", "7", "--format", "json"});
    const Run c = run({"--format", "json", "--seed", "8", "--bootstrap", "300", fixture});
    QCOMPARE(a.status, 0);
    QCOMPARE(a.out, b.out);
    QVERIFY(a.out != c.out);
}

void TestAnalyzeCommand::optionsChangeTheAnalysis()
{
    // --pool merges observers into one condition per figure, with an empty observer. Kind 0 then
    // holds abe's 110 plus sato's 110 judgments, and no groups remain.
    const QJsonObject pooled = parseJson(run({"--format", "json", "--pool", "--bootstrap", "0", fixture}).out);
    QCOMPARE(pooled["conditions"].toArray().size(), 2);
    QCOMPARE(pooled["conditions"][0]["observer"].toString(), QString());
    QCOMPARE(pooled["conditions"][0]["judgments"].toInt(), 220);
    QVERIFY(pooled["groups"].toArray().isEmpty());

    const QJsonObject normal = parseJson(run({"--format", "json", "--model", "normal", "--bootstrap", "0", fixture}).out);
    QCOMPARE(normal["conditions"][0]["model"].toString(), QString("normal"));
    QVERIFY(std::fabs(normal["conditions"][0]["slope"].toDouble() + 0.0520353010295662) < 1e-8);
    QVERIFY(normal["conditions"][0]["pse_ci"].isNull()); // no bootstrap, no interval

    const QJsonObject lapse = parseJson(run({"--format", "json", "--lapse", "--bootstrap", "0", fixture}).out);
    QVERIFY(lapse["conditions"][0]["lapse"].isDouble());
    // The lapse rate is a third fitted parameter, so df falls from 9 to 8.
    QCOMPARE(lapse["conditions"][0]["df"].toInt(), 8);

    // Firth's fit: brglm2's numbers (tests/analysis/firth-fixtures.csv, "typical"); the plain
    // maximum is the default, named "ml".
    QCOMPARE(normal["conditions"][0]["method"].toString(), QString("ml"));
    const Run firthRun = run({"--format", "json", "--method", "firth", "--bootstrap", "0", fixture});
    QCOMPARE(firthRun.status, 0);
    const QJsonObject firth = parseJson(firthRun.out);
    QCOMPARE(firth["conditions"][0]["method"].toString(), QString("firth"));
    QVERIFY(std::fabs(firth["conditions"][0]["slope"].toDouble() + 0.086572366727608235) < 1e-9);
    const Run firthTable = run({"--method=firth", "--bootstrap", "0", fixture});
    // The table's first line names Firth's method and, with --bootstrap 0, says there is no
    // bootstrap.
    QVERIFY(firthTable.out.rfind("モデル: ロジスティック関数（Firth の方法）　ブートストラップ: なし\n", 0) == 0);
}

void TestAnalyzeCommand::errors_data()
{
    // Each row gives arguments, an optional text for bad.csv, the expected status and a part of
    // standard error. The arguments may hold placeholders that errors() replaces.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("fileText"); // written to bad.csv when not empty
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // a part of standard error

    const QString header = QString::fromStdString(resultsFileStart());
    // Status 2 marks a command-line mistake. The rows below name x.csv, which never exists, and
    // still get 2, so options are checked before any file is opened.
    QTest::newRow("no file") << QStringList{"--format", "json"} << "" << 2 << "結果ファイルを 1 つ以上";
    QTest::newRow("unknown option") << QStringList{"--colour", "x.csv"} << "" << 2 << "知らないオプションです: --colour";
    QTest::newRow("unknown format") << QStringList{"--format", "xml", "x.csv"} << "" << 2 << "--format は";
    QTest::newRow("format without its value") << QStringList{"x.csv", "--format"} << "" << 2 << "--format には値が必要";
    QTest::newRow("unknown model") << QStringList{"--model", "weibull", "x.csv"} << "" << 2 << "--model は";
    QTest::newRow("negative bootstrap") << QStringList{"--bootstrap", "-1", "x.csv"} << "" << 2 << "--bootstrap は";
    QTest::newRow("too many samples") << QStringList{"--bootstrap", "1000001", "x.csv"} << "" << 2 << "--bootstrap は";
    // 18446744073709551616 is 2^64, one more than the largest unsigned 64-bit number.
    QTest::newRow("seed beyond 64 bits") << QStringList{"--seed", "18446744073709551616", "x.csv"} << "" << 2
                                         << "--seed は";
    QTest::newRow("unknown method") << QStringList{"--method", "bayes", "x.csv"} << "" << 2 << "--method は ml か firth です";
    QTest::newRow("Firth's fit with a lapse rate")
        << QStringList{"--method", "firth", "--lapse", "x.csv"} << "" << 2
        << "--lapse は --method firth と一緒には使えません";
    QTest::newRow("a value for a switch") << QStringList{"--lapse=yes", "x.csv"} << "" << 2 << "--lapse は値をとりません";
    QTest::newRow("standard input twice") << QStringList{"-", "-"} << "" << 2 << "標準入力 (-) は 1 回だけ";
    // Status 1 marks a file that cannot be read or a problem in its contents.
    QTest::newRow("missing file") << QStringList{"nowhere/none.csv"} << "" << 1
                                  << "ファイル nowhere/none.csv を開けません";
    QTest::newRow("not a results file") << QStringList{"BAD"} << "name,value\r\nabe,3\r\n" << 1 << "1 行目";
    QTest::newRow("a malformed row names its line and column")
        << QStringList{"BAD"}
        << header + QString::fromStdString(rows("abe", 0, {1})).replace(",150,1,0,255,", ",15x,1,0,255,") << 1
        << "2 行目、7 列目（lineLength）";
    QTest::newRow("the header alone") << QStringList{"BAD"} << header << 1 << "判断が 1 つもありません";
    QTest::newRow("a plot that is not PNG or SVG")
        << QStringList{"--plot", "plot.jpg", "BAD"} << header << 2 << "--plot のファイル名は .png か .svg で終わらなければなりません";
    QTest::newRow("a plot without an extension") << QStringList{"--plot", "plot", "BAD"} << header << 2 << ".png か .svg";
    // errors() replaces @same, @alias, RESULTS and @dir with paths of files it creates.
    QTest::newRow("a plot named as an input")
        << QStringList{"--plot", "@same", "@same"} << "" << 2 << "と同じファイルです: 上書きしません";
    QTest::newRow("a plot that is an input under another name")
        << QStringList{"BAD", "@same", "--plot", "@alias"} << header << 2 << "と同じファイルです: 上書きしません";
    QTest::newRow("a plot that is another results file")
        << QStringList{"--plot", "RESULTS", "BAD"} << header << 2 << "は結果ファイルです: 上書きしません";
    // The second copy repeats each judgment with the same session, observer, series and trial. Its
    // reaction time, written 600.0, becomes 601.0, so one judgment has two contents.
    QTest::newRow("a row that contradicts another")
        << QStringList{"BAD"}
        << header + QString::fromStdString(rows("abe", 0, {1})) +
               QString::fromStdString(rows("abe", 0, {1})).replace(",600.0", ",601.0")
        << 1 << "の内容が 2 か所で違います: " ;
    QTest::newRow("an output without a name") << QStringList{"--output=", "BAD"} << header << 2
                                              << "--output にはファイル名が必要です";
    QTest::newRow("an output named as an input")
        << QStringList{"--output", "@same", "@same"} << "" << 2 << "--output のファイル";
    QTest::newRow("an output that is an input under another name")
        << QStringList{"BAD", "@same", "--output", "@alias"} << header << 2 << "と同じファイルです: 上書きしません";
    QTest::newRow("an output that is another results file")
        << QStringList{"--output", "RESULTS", "BAD"} << header << 2 << "--output のファイル";
    // "@dir/./p.svg" spells the same path as "@dir/p.svg" in another way.
    QTest::newRow("an output that is the plot")
        << QStringList{"--output", "@dir/p.svg", "--plot", "@dir/./p.svg", "BAD"} << header << 2
        << "--output と --plot に同じファイル";
    // The folder nowhere/ does not exist, so the file cannot be created. The valid rows let the
    // analysis get as far as writing.
    QTest::newRow("an output that cannot be written")
        << QStringList{"--output", "nowhere/table.csv", "BAD"}
        << header + QString::fromStdString(rows("abe", 0, typical)) << 1 << "ファイル nowhere/table.csv を作成できません";
    QTest::newRow("a plot that cannot be written")
        << QStringList{"--plot", "nowhere/plot.png", "BAD"} << header + QString::fromStdString(rows("abe", 0, typical))
        << 1 << "ファイル nowhere/plot.png を作成できません";
}

void TestAnalyzeCommand::errors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, fileText);
    QFETCH(int, status);
    QFETCH(QString, message);
    // Rows with empty text contain no BAD placeholder, so they have nothing to replace.
    if (!fileText.isEmpty()) {
        const QString bad = QString::fromStdString(write("bad.csv", fileText.toStdString()));
        args.replaceInStrings("BAD", bad);
    }
    // Files the plot must never replace, with names a plot might have: an input (empty, so
    // only its identity tells), the same under another spelling, another results file.
    const std::string sameText, resultsText = resultsFileStart();
    const QString same = QString::fromStdString(write("same.png", sameText));
    const QString results = QString::fromStdString(write("results.PNG", resultsText));
    args.replaceInStrings("@same", same);
    // /./ gives same.png's path a second spelling.
    args.replaceInStrings("@alias", dir.path() + "/./same.png");
    args.replaceInStrings("RESULTS", results);
    args.replaceInStrings("@dir", dir.path());
    const Run r = run(args);
    QCOMPARE(r.status, status);
    // On every error, standard output stays empty.
    QCOMPARE(r.out, std::string());
    QVERIFY2(QString::fromStdString(r.err).contains(message), r.err.c_str());
    // Command-line errors also print the usage text.
    if (status == 2)
        QVERIFY(r.err.find("使い方: mullerlyer-analyze") != std::string::npos);
    // Neither protected file may change, whatever the row.
    for (const auto& [path, text] : {std::pair{same, sameText}, std::pair{results, resultsText}}) {
        std::ifstream file(path.toStdString(), std::ios::binary);
        QCOMPARE(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), text);
    }
}

// --plot writes the picture the name asks for, one panel per condition, beside the output.
void TestAnalyzeCommand::plotFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("PNG") << "plot.png";
    QTest::newRow("SVG") << "plot.SVG";
}

void TestAnalyzeCommand::plotFiles()
{
    QFETCH(QString, name);
    const QString input = QString::fromStdString(write("two.csv", resultsFileStart() + rows("abe", 0, typical) +
                                                                      rows("abe", 1, typical)));
    const QString plot = QFileInfo(input).dir().filePath(name);
    const Run r = run({"--format", "json", "--plot", plot, input});
    QCOMPARE(r.status, 0);
    QCOMPARE(parseJson(r.out)["conditions"].toArray().size(), 2);
    QFile file(plot);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // This extension check is case-sensitive, so plot.SVG takes the SVG branch; the command itself
    // accepted the uppercase name.
    if (name.endsWith(".png")) {
        const QImage image = QImage::fromData(bytes, "PNG");
        QVERIFY(!image.isNull());
        // Two conditions, so the image is at least twice 480 pixels wide.
        QVERIFY(image.width() >= 2 * 480);
    } else {
        // The drawing's text, its runs joined: each condition's title is there.
        QXmlStreamReader xml(bytes);
        QString text;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::Characters && !xml.isWhitespace())
                text += xml.text();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(text.contains(u"内向図形のみ"));
        QVERIFY(text.contains(u"外向図形のみ"));
    }
}

// --output FILE: what standard output would get, byte for byte, in the file instead, for
// each format; nothing on standard output. A second run replaces the file.
void TestAnalyzeCommand::outputFile_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("table") << "table";
    QTest::newRow("CSV") << "csv";
    QTest::newRow("JSON") << "json";
}

void TestAnalyzeCommand::outputFile()
{
    QFETCH(QString, format);
    // The name contains a space and non-ASCII characters.
    const QString output = dir.filePath("出力 " + format + ".txt");
    const std::string longer(100000, 'x'); // a longer file before: nothing of it stays
    write(QFileInfo(output).fileName(), longer);
    const Run printed = run({"--format", format, "--bootstrap", "50", fixture});
    // The same analysis is printed once and written once so the bytes can be compared. Standard
    // error must match too.
    const Run written = run({"--format", format, "--bootstrap", "50", "--output", output, fixture});
    QCOMPARE(written.status, 0);
    QCOMPARE(written.out, std::string());
    QCOMPARE(written.err, printed.err);
    std::ifstream file(output.toStdString(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    QVERIFY(!printed.out.empty());
    QCOMPARE(bytes, printed.out);
}

// A disk that fills while the output is written (a file size limit fails the write as a
// full disk does): the old file stays as it was, no temporary file is left, exit status 1
// with the file and the reason.
void TestAnalyzeCommand::outputWholeOrNotAtAll()
{
    QTemporaryDir folder;
    const QString output = folder.filePath("table.csv");
    std::ofstream(output.toStdString(), std::ios::binary) << "old";
    Run r;
    {
        // The limit holds only inside this block, so the checks after it read and list files
        // normally. The CSV is larger than 100, so writing it fails partway.
        FileSizeLimit limit(100);
        QVERIFY(limit.ok());
        r = run({"--format", "csv", "--bootstrap", "0", "--output", output, fixture});
    }
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, std::string());
    QCOMPARE(QString::fromStdString(r.err),
             "ファイル " + output + " に書き込めません（ファイルが大きすぎます）\n");
    std::ifstream file(output.toStdString(), std::ios::binary);
    QCOMPARE(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), std::string("old"));
    // Hidden entries are listed too, so no temporary file of any name is left; only the original
    // remains.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"table.csv"});
}

// The sample file beside a copy of it: the same judgments, the same numbers, and the
// duplicates said once on standard error and counted in the JSON.
// A plot has at most 400 panels: asked for more, the command names the count and what to
// do, exits 2 and writes nothing; --pool (one condition per stimulus) then plots.
void TestAnalyzeCommand::plotOfTooManyConditions()
{
    std::string text = resultsFileStart();
    // Each of 401 observers has one "大" at 100 and one other judgment at 110. That makes 401
    // conditions, one more than the limit.
    for (int observer = 0; observer < 401; ++observer)
        text += rows("o" + std::to_string(observer), 0, {1, 0}, 1);
    const QString input = QString::fromStdString(write("many.csv", text));
    const QString plot = dir.filePath("many.png");
    const Run refused = run({"--bootstrap", "0", "--plot", plot, input});
    QCOMPARE(refused.status, 2);
    QCOMPARE(refused.out, std::string());
    QVERIFY2(QString::fromStdString(refused.err)
                 .startsWith("mullerlyer-analyze: --plot のグラフは 400 条件までです: 読んだ判断は 401 条件あります。"
                             "--pool で観察者をまとめるか、読み込むファイルを減らしてください"),
             refused.err.c_str());
    // The command refuses before writing anything.
    QVERIFY(!QFile::exists(plot));

    // Pooling leaves one condition, well within the limit.
    const Run pooled = run({"--bootstrap", "0", "--pool", "--plot", plot, input});
    QCOMPARE(pooled.status, 0);
    QVERIFY(QFile::exists(plot));
    QFile::remove(plot);
    // 400 observers are still one panel each.
    std::string fewer = resultsFileStart();
    // Exactly 400 conditions are still plotted.
    for (int observer = 0; observer < 400; ++observer)
        fewer += rows("o" + std::to_string(observer), 0, {1, 0}, 1);
    const Run most = run({"--format", "csv", "--bootstrap", "0", "--plot", plot,
                          QString::fromStdString(write("fewer.csv", fewer))});
    QCOMPARE(most.status, 0);
    QVERIFY(QFile::exists(plot));
}

void TestAnalyzeCommand::duplicatesCountedOnce()
{
    std::ifstream file(MULLERLYER_DOCS_DIR "/sample-results.csv", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The copy repeats every row of the sample, so the number of duplicates reported must equal
    // the number of rows read here.
    const std::size_t rowCount = readResults(text, "sample").size();
    const QString sample = MULLERLYER_DOCS_DIR "/sample-results.csv";
    const QString copy = QString::fromStdString(write("copy-of-it.csv", text));

    const Run once = run({"--format", "json", sample});
    const Run twice = run({"--format", "json", sample, copy});
    QCOMPARE(once.status, 0);
    QCOMPARE(twice.status, 0);
    QCOMPARE(once.err, std::string());
    QCOMPARE(twice.err, "同じ判断の行が重ねてあり、" + std::to_string(rowCount) + " 行は 1 回だけ数えました\n");
    const QJsonObject single = parseJson(once.out), doubled = parseJson(twice.out);
    QCOMPARE(single["duplicates"].toInt(), 0);
    QCOMPARE(doubled["duplicates"].toInt(), int(rowCount));
    // Counting each row once gives the same analysis, so conditions and groups equal those of the
    // single file.
    QCOMPARE(doubled["conditions"], single["conditions"]);
    QCOMPARE(doubled["conditions"][0]["judgments"].toInt(), 88);
    QCOMPARE(doubled["groups"], single["groups"]);

    // The table and the CSV too; a row repeated within one file is the same.
    QCOMPARE(run({sample, copy}).out, run({sample}).out);
    // The header is cut from the second copy, so its rows continue the first within one input.
    const Run repeated = run({"--format", "csv", "-"}, text + text.substr(resultsFileStart().size()));
    QCOMPARE(repeated.out, run({"--format", "csv", sample}).out);
    QVERIFY(repeated.err.find(std::to_string(rowCount) + " 行は 1 回だけ") != std::string::npos);
}

// A row cut off by a crash, with the next run's rows after it: skipped with a warning that
// names its line; the rest is read.
void TestAnalyzeCommand::tornRowSkippedWithAWarning()
{
    const std::string before = rows("abe", 0, typical);
    const std::string after = rows("abe", 1, typical);
    // The first 70 bytes of the next row, closed as if the line were complete, followed by all of
    // the rows whole.
    const std::string torn = after.substr(0, 70) + "\r\n";
    const QString path = QString::fromStdString(write("torn.csv", resultsFileStart() + before + torn + after));
    const Run r = run({"--format", "json", "--bootstrap", "0", path});
    QCOMPARE(r.status, 0);
    QCOMPARE(QString::fromStdString(r.err),
             QString("結果ファイル %1 の 112 行目: 途中で切れた行を読み飛ばしました\n").arg(path));
    const QJsonArray conditions = parseJson(r.out)["conditions"].toArray();
    QCOMPARE(conditions.size(), 2);
    // Neither condition loses a judgment: the torn row counted for nothing, and its full row
    // follows it.
    QCOMPARE(conditions[0]["judgments"].toInt(), 110);
    QCOMPARE(conditions[1]["judgments"].toInt(), 110);
}

// The built command on the sample file with a plot: nothing on standard error, also where
// Qt would have something to say about the session.
void TestAnalyzeCommand::standardErrorHoldsOnlyOurMessages()
{
    // Runs the built executable as a separate process, so anything Qt itself prints would reach
    // the captured standard error.
    for (const char* name : {"plot.png", "plot.svg"}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these variables removed, Qt has something to say about the session, and the command
        // must still keep standard error empty.
        environment.remove("XDG_RUNTIME_DIR");
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        process.start(MULLERLYER_ANALYZE, {"--plot", dir.filePath(name), MULLERLYER_DOCS_DIR "/sample-results.csv"});
        // Each run may take up to two minutes.
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
        // With no --format the table is printed.
        QVERIFY(process.readAllStandardOutput().startsWith("モデル: "));
        QVERIFY(QFileInfo(dir.filePath(name)).size() > 0);
    }
}

void TestAnalyzeCommand::help()
{
    // Both spellings print the help to standard output and exit 0.
    for (const char* word : {"--help", "-h"}) {
        const Run r = run({word});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, std::string());
        QVERIFY(r.out.rfind("使い方: mullerlyer-analyze", 0) == 0);
        // The help must name every option.
        for (const char* option : {"--format", "--model", "--method", "--lapse", "--bootstrap", "--seed", "--pool", "--plot", "--output"})
            QVERIFY2(r.out.find(option) != std::string::npos, option);
    }
}

// docs/sample-results.csv is what the generator writes; made again only on purpose.
void TestAnalyzeCommand::sampleResultsFileIsCurrent()
{
    std::ifstream file(MULLERLYER_DOCS_DIR "/sample-results.csv", std::ios::binary);
    QVERIFY(file);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // On a mismatch, the message names the command that rewrites the file.
    QVERIFY2(text == sampleResultsText(),
             "make it again: build/analyze/make-sample-results > docs/sample-results.csv");
    // The sample must also analyse without error.
    QCOMPARE(run({"--format", "json", MULLERLYER_DOCS_DIR "/sample-results.csv"}).status, 0);
}

// The README and the guide show the table for the sample file as the command prints it.
void TestAnalyzeCommand::documentedExampleIsTheOutput_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("README") << MULLERLYER_DOCS_DIR "/../README.md";
    QTest::newRow("guide") << MULLERLYER_DOCS_DIR "/guide.ja.md";
}

void TestAnalyzeCommand::documentedExampleIsTheOutput()
{
    QFETCH(QString, document);
    const Run r = run({MULLERLYER_DOCS_DIR "/sample-results.csv"});
    QCOMPARE(r.status, 0);
    std::string indented; // as a Markdown code block: four spaces before every line but the empty ones
    std::istringstream lines(r.out);
    // getline drops each newline and "\n" puts it back, so the block ends exactly as the output
    // does. Searching anywhere in the document allows text around it.
    for (std::string line; std::getline(lines, line);)
        indented += (line.empty() ? "" : "    " + line) + "\n";
    std::ifstream file(document.toStdString(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    QVERIFY2(text.find(indented) != std::string::npos, ("the example differs from:\n" + indented).c_str());
}

QTEST_MAIN(TestAnalyzeCommand)
#include "test_analyze_command.moc"
