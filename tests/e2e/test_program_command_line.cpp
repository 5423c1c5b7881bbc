// The program binary's command line, read before Qt starts: help and usage errors need no
// display, and none of our arguments is taken for one of Qt's options.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Starts the program binary with a display-less environment for each data row and checks its exit
// code and how its standard output and error begin. Every row runs in a fresh temporary folder as
// working directory, so a results file it should not write would show up there.
class TestProgramCommandLine : public QObject {
    Q_OBJECT

private slots:
    void withoutADisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // what standard output begins with
        QTest::addColumn<QString>("err"); // what standard error begins with
        const QString usage = "使い方: mullerlyer [--results FILE] [--observer NAME] [--keys keypad|both]\n";
        QTest::newRow("help") << QStringList{"--help"} << 0 << usage << "";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                        << "mullerlyer: わからない引数です: '--bogus'\n" + usage;
        QTest::newRow("Qt's option") << QStringList{"-style", "fusion"} << 2 << ""
                                     << "mullerlyer: わからない引数です: '-style'\n" + usage;
        QTest::newRow("observer -session") << QStringList{"--observer", "-session", "--results", "x.csv"} << 2 << ""
                                           << "mullerlyer: 観察者の名前は「=」「+」「-」「@」、タブ、復帰文字で始められません"
                                              "（表計算ソフトが式として読みます）\n" + usage;
        // The two adjacent literals join into "--observer==1+1", a name starting with "="; only
        // the message's opening words are compared.
        QTest::newRow("observer =1+1") << QStringList{"--results", "x.csv", "--observer=" "=1+1"} << 2 << ""
                                       << "mullerlyer: 観察者の名前は";
    }
    void withoutADisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir folder;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With no display variables, the expected help and usage errors show the arguments are
        // read before Qt would need a display.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
        program.start(MULLERLYER_PROGRAM, args);
        QVERIFY(program.waitForFinished(20000));
        const QString printed = QString::fromUtf8(program.readAllStandardOutput());
        const QString complaint = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // An empty expectation demands no output at all; otherwise only a prefix must match.
        QVERIFY2(out.isEmpty() ? printed.isEmpty() : printed.startsWith(out), qPrintable(printed));
        QVERIFY2(err.isEmpty() ? complaint.isEmpty() : complaint.startsWith(err), qPrintable(complaint));
        // Rows naming x.csv fail with status 2 before any file is created in the working
        // directory.
        QVERIFY(!QFileInfo::exists(folder.filePath("x.csv")));
    }
};

// A GUI-less test runner, so this test needs no display either.
QTEST_GUILESS_MAIN(TestProgramCommandLine)
#include "test_program_command_line.moc"
