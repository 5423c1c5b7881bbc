// The window's command line: what it records into, the observer, help and usage errors.
#include <QtTest>

#include <sstream>

#include "form/CommandLine.h"

// Qt Test cases that pass word lists to parseCommandLine and check the options it returns, its
// exit code and what it writes to each of its two streams.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the words after the program name, the expected results path, the observer,
    // and whether answerKeys should be KeypadAndTopRow; rows use both the "--name value" and
    // "--name=value" forms.
    void accepted_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("results"); // "-" for none
        QTest::addColumn<QString>("observer");
        QTest::addColumn<bool>("topRow"); // the top row's 8 and 2 answer too
        QTest::newRow("nothing") << QStringList{} << "-" << "" << false;
        QTest::newRow("results") << QStringList{"--results", "a.csv"} << "a.csv" << "" << false;
        QTest::newRow("both, joined") << QStringList{"--observer=山田, 太郎", "--results=x/y.csv"} << "x/y.csv"
                                      << "山田, 太郎" << false;
        // An empty observer given as a separate word is accepted and stays empty, while an empty
        // "--results=" is refused in the rows below.
        QTest::newRow("empty observer") << QStringList{"--results", "a.csv", "--observer", ""} << "a.csv" << ""
                                        << false;
        // The word after --results is taken as its value even when it looks like an option, so
        // "--help" here becomes the file name and no help is printed.
        QTest::newRow("value looking like an option") << QStringList{"--results", "--help"} << "--help" << ""
                                                      << false;
        QTest::newRow("observer alone") << QStringList{"--observer", "A"} << "-" << "A" << false;
        // A formula sign after the first character is accepted, while the refused rows reject
        // names that start with one.
        QTest::newRow("formula sign inside the name") << QStringList{"--observer", "A=1+1"} << "-" << "A=1+1"
                                                      << false;
        // "keypad" leaves answerKeys unequal to KeypadAndTopRow, the same result as giving no
        // --keys.
        QTest::newRow("keys keypad") << QStringList{"--keys", "keypad"} << "-" << "" << false;
        QTest::newRow("keys both, joined") << QStringList{"--results", "a.csv", "--keys=both"} << "a.csv" << ""
                                           << true;
    }
    // Each QString is converted to a std::string before parsing, and a successful parse must write
    // nothing to either stream.
    void accepted()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, results);
        QFETCH(QString, observer);
        QFETCH(bool, topRow);
        std::vector<std::string> words;
        for (const QString& a : args)
            words.push_back(a.toStdString());
        std::ostringstream out, err;
        const CommandLine line = parseCommandLine(words, out, err);
        // A successful parse is marked by options holding a value, and resultsPath stays empty
        // when --results is absent.
        QVERIFY(line.options.has_value());
        QCOMPARE(line.options->resultsPath.has_value(), results != "-");
        if (results != "-")
            QCOMPARE(QString::fromStdString(*line.options->resultsPath), results);
        QCOMPARE(QString::fromStdString(line.options->observer), observer);
        QCOMPARE(line.options->answerKeys == AnswerKeys::KeypadAndTopRow, topRow);
        QVERIFY(out.str().empty());
        QVERIFY(err.str().empty());
    }

    // Each row pairs a word list that must be refused with the reason expected at the start of the
    // error text.
    void refused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown") << QStringList{"--result", "a.csv"} << "わからない引数です: '--result'";
        QTest::newRow("stray word") << QStringList{"a.csv"} << "わからない引数です: 'a.csv'";
        QTest::newRow("missing value") << QStringList{"--results"} << "--results には値を続けてください";
        QTest::newRow("empty file name") << QStringList{"--results="} << "--results にはファイル名を指定してください";
        // A second --results is refused whatever its value, and the --keys row shows the same rule
        // when both values are identical.
        QTest::newRow("twice") << QStringList{"--results", "a", "--results", "b"} << "--results が二度指定されています";
        QTest::newRow("keys of another name") << QStringList{"--keys", "main"}
                                              << "--keys には keypad か both を指定してください（'main' は使えません）";
        QTest::newRow("keys without a value") << QStringList{"--keys"} << "--keys には値を続けてください";
        QTest::newRow("keys twice") << QStringList{"--keys=both", "--keys", "both"} << "--keys が二度指定されています";
        // A name a spreadsheet would read as a formula, and one Qt would take for its option.
        const QString formula =
            "観察者の名前は「=」「+」「-」「@」、タブ、復帰文字で始められません（表計算ソフトが式として読みます）";
        QTest::newRow("observer =1+1") << QStringList{"--observer", "=1+1"} << formula;
        // The leading "-" makes the observer name fail, even though a valid --results follows it.
        QTest::newRow("observer -session") << QStringList{"--observer", "-session", "--results", "x.csv"} << formula;
        QTest::newRow("observer @, joined") << QStringList{"--observer=@SUM(A1)"} << formula;
    }
    // A refusal leaves options empty and returns exit code 2 with nothing on standard output.
    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        std::vector<std::string> words;
        for (const QString& a : args)
            words.push_back(a.toStdString());
        std::ostringstream out, err;
        const CommandLine line = parseCommandLine(words, out, err);
        QVERIFY(!line.options);
        QCOMPARE(line.exitCode, 2);
        QVERIFY(out.str().empty());
        // The error text starts with the program name and the reason, then a newline, then a usage
        // line.
        QVERIFY(QString::fromStdString(err.str()).startsWith("mullerlyer: " + reason + "\n使い方: mullerlyer"));
    }

    // --help given after valid options still wins: options stays empty, the exit code is 0, and
    // the usage text goes to standard output, not to the error stream.
    void helpGoesToStandardOutput()
    {
        std::ostringstream out, err;
        const CommandLine line = parseCommandLine({"--results", "a.csv", "--help"}, out, err);
        QVERIFY(!line.options);
        QCOMPARE(line.exitCode, 0);
        QVERIFY(QString::fromStdString(out.str())
                    .startsWith("使い方: mullerlyer [--results FILE] [--observer NAME] [--keys keypad|both]"));
        QVERIFY(err.str().empty());
    }
};

// QTEST_APPLESS_MAIN builds main without creating a QApplication, because these cases use only
// strings and streams.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
