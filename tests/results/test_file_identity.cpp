// Telling a results file by its first line, and one file under two names: what keeps a save
// from replacing the judgments.
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include "results/FileIdentity.h"
#include "results/ResultsCsv.h"

namespace {

// A failed QVERIFY or QCOMPARE here marks the test failed but returns only from this helper.
void putContents(const QString& path, const std::string& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

} // namespace

class TestFileIdentity : public QObject {
    Q_OBJECT

private slots:
    void resultsFileByHeader_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("results");
        const QByteArray header = QByteArray::fromStdString(resultsHeader());
        QTest::newRow("mark and header") << QByteArray::fromStdString(resultsFileStart()) << true;
        QTest::newRow("header without the mark") << header + "\r\n" << true;
        QTest::newRow("header with rows") << QByteArray::fromStdString(resultsFileStart()) + "x,y\r\n" << true;
        // A header without its line ending still counts; one byte short of it does not.
        QTest::newRow("header unended") << header << true;
        QTest::newRow("header cut short") << header.left(header.size() - 1) << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("analysis table") << QByteArray("\xEF\xBB\xBFobserver,kind,lineLength\r\n") << false;
        // The header must start the file; the same text after a blank line is not enough.
        QTest::newRow("header later in the file") << "\r\n" + header << false;
    }
    void resultsFileByHeader()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, results);
        // The temporary folder and the file in it are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath("f.csv");
        putContents(path, contents.toStdString());
        QCOMPARE(isResultsFile(path.toStdString()), results);
    }

    void missingOrOtherFilesAreNotResultsFiles()
    {
        QTemporaryDir dir;
        QVERIFY(!isResultsFile(dir.filePath("missing.csv").toStdString()));
        QVERIFY(!isResultsFile(dir.path().toStdString()));
        const QString pipe = dir.filePath("pipe");
        // A named pipe with no writer would block a reader opening it, so the check must not open
        // it for reading.
        QCOMPARE(::mkfifo(pipe.toLocal8Bit().constData(), 0644), 0);
        QVERIFY(!isResultsFile(pipe.toStdString())); // refused at once, not waited on
    }

    void oneFileUnderTwoNames()
    {
        QTemporaryDir dir;
        const std::string file = dir.filePath("run1.csv").toStdString();
        putContents(QString::fromStdString(file), resultsFileStart());
        const std::string other = dir.filePath("other.csv").toStdString();
        putContents(QString::fromStdString(other), resultsFileStart());
        const std::string link = dir.filePath("link.csv").toStdString();
        const std::string hard = dir.filePath("hard.csv").toStdString();
        QCOMPARE(::symlink(file.c_str(), link.c_str()), 0);
        QCOMPARE(::link(file.c_str(), hard.c_str()), 0);
        const std::string respelled = dir.path().toStdString() + "/./sub/../run1.csv";
        // The path through "sub/.." can only resolve once sub exists, so the folder is made before
        // any comparison.
        QVERIFY(QDir(dir.path()).mkdir("sub"));

        QVERIFY(sameFile(file, file));
        QVERIFY(sameFile(file, link));
        QVERIFY(sameFile(hard, file));
        QVERIFY(sameFile(respelled, file));
        // other.csv has the same contents, so sameness is by file, not by bytes.
        QVERIFY(!sameFile(file, other));
        QVERIFY(!sameFile(file, dir.filePath("missing.csv").toStdString()));
        // A missing path is never the same file, not even as itself.
        QVERIFY(!sameFile(dir.filePath("missing.csv").toStdString(), dir.filePath("missing.csv").toStdString()));
    }
};

QTEST_GUILESS_MAIN(TestFileIdentity)
#include "test_file_identity.moc"
