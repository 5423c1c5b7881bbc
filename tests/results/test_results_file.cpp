// The results file on disk: the header of a new file and the check of an existing one,
// appending without ever truncating, what a failed write leaves, and other processes:
// one killed while writing, two writing at once.
#include <QtTest>

#include <functional>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "FileTestSupport.h"
#include "ResultsTestSupport.h"
#include "results/ResultsCsv.h"
#include "results/ResultsFile.h"
#include "runtime/Exceptions.h"

namespace {

std::string contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(missing)");
}

void putContents(const QString& path, const std::string& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

std::string row(int n, const std::string& observer = "観察者A")
{
    return resultsRow(numberedJudgment(n, observer));
}

// Runs body in a child process; the child ends with 0 when body returns.
pid_t startChild(const std::function<void()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            body();
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    return pid;
}

int exitCode(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

class TestResultsFile : public QObject {
    Q_OBJECT

private slots:
    void newFileGetsMarkAndHeader_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("no file yet") << false;
        QTest::newRow("empty file") << true;
    }
    void newFileGetsMarkAndHeader()
    {
        QFETCH(bool, exists);
        QTemporaryDir dir;
        const QString path = dir.filePath("r.csv");
        if (exists)
            putContents(path, "");
        {
            ResultsFile file(path.toStdString());
            QCOMPARE(contents(path), resultsFileStart());
            file.append(row(1));
        }
        QCOMPARE(contents(path), resultsFileStart() + row(1));
    }

    void existingFile_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QByteArray>("lineBreak"); // written before the first row
        const QByteArray start = QByteArray::fromStdString(resultsFileStart());
        const QByteArray header = QByteArray::fromStdString(resultsHeader());
        const QByteArray rows = QByteArray::fromStdString(row(1) + row(2));
        QTest::newRow("header and rows") << start + rows << true << QByteArray();
        QTest::newRow("header alone") << start << true << QByteArray();
        QTest::newRow("lines ended by LF") << "\xEF\xBB\xBF" + header + "\n" + QByteArray(rows).replace("\r\n", "\n") << true
                                           << QByteArray();
        QTest::newRow("header without its line end") << "\xEF\xBB\xBF" + header << true << QByteArray("\r\n");
        QTest::newRow("last row cut off") << start + rows + rows.left(70) << true << QByteArray("\r\n");
        QTest::newRow("last row cut off after its CR") << start + rows.chopped(1) << true << QByteArray("\n");

        QTest::newRow("no byte order mark") << header + "\r\n" + rows << false << QByteArray();
        QTest::newRow("another header") << QByteArray("\xEF\xBB\xBFname,score\r\n") << false << QByteArray();
        QTest::newRow("a column more") << "\xEF\xBB\xBF" + header + ",note\r\n" << false << QByteArray();
        QTest::newRow("part of the header") << start.left(40) << false << QByteArray();
        QTest::newRow("the mark alone") << QByteArray("\xEF\xBB\xBF") << false << QByteArray();
        QTest::newRow("a picture") << QByteArray("BM\x36\x53\x07\0\0\0", 8) << false << QByteArray();
        QTest::newRow("a text") << QByteArray("Dear reader,\n") << false << QByteArray();
    }
    void existingFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, accepted);
        QFETCH(QByteArray, lineBreak);
        QTemporaryDir dir;
        const QString path = dir.filePath("r.csv");
        putContents(path, before.toStdString());
        if (!accepted) {
            try {
                ResultsFile file(path.toStdString());
                QFAIL("opened a file that is not a results file");
            } catch (const ENotResultsFile& e) {
                QVERIFY2(QString::fromStdString(e.Message()).startsWith("ファイル " + path + " は結果ファイルではありません"),
                         e.what());
            }
            QCOMPARE(contents(path), before.toStdString());
            return;
        }
        {
            ResultsFile file(path.toStdString());
            QCOMPARE(contents(path), before.toStdString()); // opening changes nothing
            file.append(row(3));
            file.append(row(4));
        }
        const std::string after = contents(path);
        QCOMPARE(after, before.toStdString() + lineBreak.toStdString() + row(3) + row(4));
    }

    // A crash cut a row short; the next run appends after it. The cut row is skipped with a
    // warning naming its line, and the rows of both runs are read.
    void nextRunAfterACutRow_data()
    {
        QTest::addColumn<int>("length"); // of the cut row's part in the file
        const QByteArray cut = QByteArray::fromStdString(row(3));
        const int answer = int(cut.indexOf(numberedJudgment(3).longer ? "大" : "小"));
        QVERIFY(answer > 0);
        for (const int length : {1, 40, 70, answer + 1, answer + 4})
            QTest::addRow("%d bytes", length) << length;
    }
    void nextRunAfterACutRow()
    {
        QFETCH(int, length);
        QTemporaryDir dir;
        const QString path = dir.filePath("r.csv");
        putContents(path, resultsFileStart() + row(1) + row(2) + row(3).substr(0, std::size_t(length)));
        {
            ResultsFile file(path.toStdString());
            file.append(row(4));
            file.append(row(5));
        }
        const ResultsRead read = readResultsFileWithWarnings(path.toStdString());
        QCOMPARE(read.judgments, (std::vector{numberedJudgment(1), numberedJudgment(2), numberedJudgment(4),
                                              numberedJudgment(5)}));
        QCOMPARE(read.lines, (std::vector<std::size_t>{2, 3, 5, 6}));
        QCOMPARE(read.warnings, std::vector<std::string>{"結果ファイル " + path.toStdString() +
                                                         " の 4 行目: 途中で切れた行を読み飛ばしました"});
    }

    // Two openings of one file in one process stand for two programs: each row goes to the
    // end, whatever the other appended since.
    void appendsGoToTheEnd()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.csv");
        ResultsFile first(path.toStdString());
        ResultsFile second(path.toStdString());
        first.append(row(1));
        second.append(row(2));
        first.append(row(3));
        QCOMPARE(contents(path), resultsFileStart() + row(1) + row(2) + row(3));
    }

    void refusedWithoutWaiting_data()
    {
        QTest::addColumn<QString>("name"); // in the test's folder; a path when it begins with /
        // What was not there cannot be created; what was there cannot be opened.
        QTest::addColumn<QString>("cannot");
        QTest::newRow("folder missing") << "no such folder/r.csv" << " を作成できません";
        QTest::newRow("a folder") << "" << " を開けません";
        QTest::newRow("named pipe nobody reads") << "pipe" << " を開けません";
        QTest::newRow("device that is always full") << "/dev/full" << " を開けません";
        QTest::newRow("device that swallows everything") << "/dev/null" << " を開けません";
    }
    void refusedWithoutWaiting()
    {
        QFETCH(QString, name);
        QFETCH(QString, cannot);
        QTemporaryDir dir;
        const QString path = name.startsWith('/') ? name : dir.filePath(name);
        std::unique_ptr<UnreadPipe> pipe;
        if (name == "pipe") {
            pipe = std::make_unique<UnreadPipe>(path.toStdString());
            QVERIFY(pipe->created());
        }
        try {
            ResultsFile file(path.toStdString());
            QFAIL("opened what is not a regular file");
        } catch (const EFCreateError& e) {
            QCOMPARE(QString::fromStdString(e.Message()), "ファイル " + path + cannot);
        }
        if (pipe)
            QVERIFY(!pipe->hadToRelease());
    }

    // A full disk or a size limit cuts a row short: the part written is taken back, so the
    // file reads as before, and the next row after the disk has room lands whole.
    void failedWriteLeavesNoPartRow_data()
    {
        QTest::addColumn<int>("room"); // bytes the limit leaves beyond the file
        QTest::newRow("room for part of the row") << 60;
        QTest::newRow("room for one byte") << 1;
        QTest::newRow("no room at all") << 0;
    }
    void failedWriteLeavesNoPartRow()
    {
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("r.csv");
        ResultsFile file(path.toStdString());
        file.append(row(1));
        const std::string before = contents(path);
        {
            FileSizeLimit limit(before.size() + room);
            QVERIFY(limit.ok());
            try {
                file.append(row(2));
                QFAIL("a write past the limit succeeded");
            } catch (const EWriteError& e) {
                QVERIFY2(QString::fromStdString(e.Message()).startsWith("ファイル " + path + " に書き込めません（"),
                         e.what());
            }
        }
        QCOMPARE(contents(path), before);
        file.append(row(2));
        QCOMPARE(readResultsFile(path.toStdString()).size(), std::size_t(2));
    }

    void removedFileIsAFailedWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.csv");
        ResultsFile file(path.toStdString());
        file.append(row(1));
        QVERIFY(QFile::remove(path));
        QVERIFY_THROWS_EXCEPTION(EWriteError, file.append(row(2)));
    }

    // A program killed with SIGKILL while it writes row after row leaves a file that reads
    // back whole: every row it finished, in order, and no part of one.
    void killedWhileWriting()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.csv");
        int progress[2];
        QVERIFY(::pipe(progress) == 0);
        const pid_t child = startChild([&] {
            ::close(progress[0]);
            ResultsFile file(path.toStdString());
            for (int n = 1;; ++n) {
                file.append(row(n, std::string(n % 7 * 300, 'x'))); // some rows over a page
                const char done = 1;
                (void)::write(progress[1], &done, 1);
            }
        });
        QVERIFY(child > 0);
        ::close(progress[1]);
        int written = 0;
        char done;
        while (written < 60 && ::read(progress[0], &done, 1) == 1)
            ++written;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(progress[0]);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QCOMPARE(written, 60);

        const std::vector<Judgment> read = readResultsFile(path.toStdString());
        QVERIFY2(read.size() >= 60, qPrintable(QString::number(read.size())));
        std::string expected = resultsFileStart();
        for (int n = 1; n <= int(read.size()); ++n) {
            QVERIFY(read[n - 1] == numberedJudgment(n, std::string(n % 7 * 300, 'x')));
            expected += row(n, std::string(n % 7 * 300, 'x'));
        }
        QCOMPARE(contents(path), expected);
    }

    // Two programs start on one new file together and append rows of several pages each:
    // one header, and every line is one program's row, whole, in that program's order.
    void twoProgramsAppendTogether()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.csv");
        const int rows = 120;
        int go[2];
        QVERIFY(::pipe(go) == 0);
        const auto writer = [&](char name) {
            return [&, name] {
                ::close(go[1]);
                char start;
                if (::read(go[0], &start, 1) != 0) // both go on when the pipe is closed
                    return;
                ResultsFile file(path.toStdString());
                for (int n = 1; n <= rows; ++n)
                    file.append(row(n, std::string(9000, name)));
            };
        };
        const pid_t a = startChild(writer('a'));
        const pid_t b = startChild(writer('b'));
        QVERIFY(a > 0 && b > 0);
        ::close(go[0]);
        ::close(go[1]);
        QCOMPARE(exitCode(a), 0);
        QCOMPARE(exitCode(b), 0);

        const std::vector<Judgment> read = readResultsFile(path.toStdString());
        QCOMPARE(int(read.size()), 2 * rows);
        int next[2] = {1, 1};
        for (const Judgment& j : read) {
            const int who = j.observer[0] == 'a' ? 0 : 1;
            QVERIFY(j == numberedJudgment(next[who]++, std::string(9000, "ab"[who])));
        }
        QCOMPARE(next[0], rows + 1);
        QCOMPARE(next[1], rows + 1);
    }
};

QTEST_APPLESS_MAIN(TestResultsFile)
#include "test_results_file.moc"
