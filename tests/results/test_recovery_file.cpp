// The recovery file: the judgments not written when the program was ended from outside, as
// a complete results file beside the results file or in the user's data folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

#include "ResultsTestSupport.h"
#include "results/RecoveryFile.h"
#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"

using namespace std::chrono;

namespace {

// 2026-12-17 10:30:00 UTC.
const system_clock::time_point When = sys_days{year{2026} / 12 / 17} + hours(10) + minutes(30);

std::vector<Judgment> threeJudgments()
{
    // The second observer has a comma and quotes. Reading the file back therefore also tests that
    // the recovery file quotes its fields.
    return {numberedJudgment(1), numberedJudgment(2, "Ito, \"K\""), numberedJudgment(3)};
}

} // namespace

class TestRecoveryFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The name of a recovery file carries When as local time. With TZ set to UTC and tzset()
        // called, that part reads 103000 on any machine.
        qputenv("TZ", "UTC");
        tzset();
    }

    // Beside the results file, named after it and the time; a second one never replaces it.
    void besideTheResultsFile()
    {
        QTemporaryDir dir;
        const std::string results = dir.filePath("run1.csv").toStdString();
        // When the results file's folder exists, the file goes there. Its name is the results
        // file's stem, ".recovered-", the date and time of When, and ".csv".
        const std::string path = writeRecoveryFile(results, threeJudgments(), When, dir.filePath("data").toStdString());
        QCOMPARE(QString::fromStdString(path), dir.filePath("run1.recovered-20261217-103000.csv"));
        QCOMPARE(readResultsFile(path), threeJudgments());
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(QByteArray::fromStdString(resultsFileStart())));

        // A second file with the same time stamp gets "-2" before ".csv". The first file keeps its
        // three judgments.
        const std::string second = writeRecoveryFile(results, {numberedJudgment(4)}, When, {});
        QCOMPARE(QString::fromStdString(second), dir.filePath("run1.recovered-20261217-103000-2.csv"));
        QCOMPARE(readResultsFile(path), threeJudgments());
        QCOMPARE(readResultsFile(second).size(), std::size_t(1));
        // The data folder was given but never used, because writing beside the results file
        // succeeded. It is not created in that case.
        QVERIFY(!QDir(dir.filePath("data")).exists());
    }

    // A folder that is gone: the data folder, made for it.
    void inTheDataFolderWhereBesideFails()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath("share/mullerlyer");
        // The folder "gone" does not exist, so the file cannot go beside the results file. The
        // data folder, missing two levels deep, is created and receives a file with the same name.
        const std::string path = writeRecoveryFile(dir.filePath("gone/run1.csv").toStdString(), threeJudgments(), When,
                                                   data.toStdString());
        QCOMPARE(QString::fromStdString(path), data + "/run1.recovered-20261217-103000.csv");
        QCOMPARE(readResultsFile(path), threeJudgments());
    }

    void neitherPlaceSaysWhy()
    {
        QTemporaryDir dir;
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        try {
            // Both places fail here: "gone" is missing, and the data folder would have to be made
            // inside the regular file "plain".
            writeRecoveryFile(dir.filePath("gone/run1.csv").toStdString(), threeJudgments(), When,
                              dir.filePath("plain/mullerlyer").toStdString());
            QFAIL("a recovery file was written inside a plain file");
        } catch (const EWriteError& e) {
            // The message starts with the first place and its reason, the missing folder, so a
            // user learns why the file beside the results file could not be written.
            QVERIFY2(QString::fromStdString(e.Message()).startsWith("回復ファイルを書き込めません（" + dir.filePath("gone") +
                                                                    ": フォルダーがありません、"),
                     e.what());
        }
        // A failed attempt leaves nothing behind in the test folder except "plain".
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"plain"});
    }

    void dataFolder_data()
    {
        // "-" stands for an unset variable. An absolute XDG_DATA_HOME is used. An unset or
        // relative one falls back to HOME/.local/share. In each case "mullerlyer" is appended.
        QTest::addColumn<QByteArray>("dataHome"); // "-": not set
        QTest::addColumn<QString>("folder");
        QTest::newRow("XDG_DATA_HOME") << QByteArray("/srv/data") << "/srv/data/mullerlyer";
        QTest::newRow("not set") << QByteArray("-") << "/home/lab/.local/share/mullerlyer";
        QTest::newRow("relative: ignored") << QByteArray("data") << "/home/lab/.local/share/mullerlyer";
    }
    void dataFolder()
    {
        QFETCH(QByteArray, dataHome);
        QFETCH(QString, folder);
        // HOME and XDG_DATA_HOME are saved, including whether the latter was set at all. Both are
        // restored before QCOMPARE, because a failing QCOMPARE returns from the slot and would
        // leave the changed environment for later tests.
        const QByteArray home = qgetenv("HOME");
        const bool hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", "/home/lab");
        if (dataHome == "-")
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
        const QString found = QString::fromStdString(userDataFolder());
        qputenv("HOME", home);
        if (hadDataHome)
            qputenv("XDG_DATA_HOME", savedDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        QCOMPARE(found, folder);
    }
};

QTEST_APPLESS_MAIN(TestRecoveryFile)
#include "test_recovery_file.moc"
