// The writer thread: rows in order, the queue drained at the end, and a failed write that
// keeps every row for the next file.
#include <QtTest>

#include <atomic>
#include <mutex>

#include "FileSizeLimit.h"
#include "ResultsTestSupport.h"
#include "results/ResultsCsv.h"
#include "results/ResultsWriter.h"
#include "runtime/Exceptions.h"

namespace {

// Observers' names that need quoting, one of them over two lines.
Judgment numbered(int n)
{
    return numberedJudgment(n, n % 2 ? "Tanaka, K." : "二行の\r\n\"名前\"");
}

std::vector<Judgment> numbered(int from, int to)
{
    std::vector<Judgment> judgments;
    for (int n = from; n <= to; ++n)
        judgments.push_back(numbered(n));
    return judgments;
}

std::size_t fileSize(const QString& path)
{
    return std::size_t(QFileInfo(path).size());
}

// Counts the failure handler's calls, which come from the writer thread.
struct Failures {
    std::atomic<int> count{0};
    std::mutex mutex;
    std::string message;

    ResultsWriter::FailureHandler handler()
    {
        return [this](const std::string& m) {
            const std::lock_guard lock(mutex);
            message = m;
            ++count;
        };
    }
};

} // namespace

class TestResultsWriter : public QObject {
    Q_OBJECT

private slots:
    void writesRowsInOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.csv");
        const std::vector<Judgment> judgments = numbered(1, 40);
        {
            ResultsWriter writer(path.toStdString());
            for (const Judgment& j : judgments)
                writer.append(j);
            writer.waitIdle();
            QCOMPARE(readResultsFile(path.toStdString()), judgments);
            QVERIFY(!writer.failed());
        }
        // Closing with rows queued writes them all first.
        {
            ResultsWriter writer(path.toStdString());
            for (const Judgment& j : numbered(41, 140))
                writer.append(j);
        }
        QCOMPARE(readResultsFile(path.toStdString()), numbered(1, 140));
    }

    void refusalComesFromTheConstructor()
    {
        QVERIFY_THROWS_EXCEPTION(EFCreateError, ResultsWriter("/dev/full"));
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(EFCreateError, ResultsWriter(dir.path().toStdString()));
    }

    // Rows handed over while the writer is busy: each row ends up written exactly once.
    void handOverWhileWriting()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath("first.csv");
        const QString second = dir.filePath("second.csv");
        const std::vector<Judgment> all = numbered(1, 200);
        std::vector<Judgment> kept;
        {
            ResultsWriter writer(first.toStdString());
            for (const Judgment& j : all)
                writer.append(j);
            kept = writer.takeUnwritten();
            writer.append(numbered(201)); // kept, never written
            QCOMPARE(writer.takeUnwritten(), numbered(201, 201));
        }
        {
            ResultsWriter writer(second.toStdString());
            writer.appendAll(kept);
        }
        std::vector<Judgment> both = readResultsFile(first.toStdString());
        const std::vector<Judgment> rest = readResultsFile(second.toStdString());
        both.insert(both.end(), rest.begin(), rest.end());
        QCOMPARE(both, all);
    }

    // A write fails mid-series: that row and all later ones are kept, the handler runs
    // once, the file holds whole rows only, and the next writer writes the kept rows first.
    void failedWriteKeepsEveryRow_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("sameFile");
        QTest::newRow("disk full, then the same file") << "limit" << true;
        QTest::newRow("disk full, then another file") << "limit" << false;
        QTest::newRow("file removed, then another file") << "removed" << false;
    }
    void failedWriteKeepsEveryRow()
    {
        QFETCH(QString, cause);
        QFETCH(bool, sameFile);
        QTemporaryDir dir;
        const QString path = dir.filePath("r.csv");
        Failures failures;
        ResultsWriter writer(path.toStdString(), failures.handler());
        writer.appendAll(numbered(1, 3));
        writer.waitIdle();

        std::optional<FileSizeLimit> limit;
        if (cause == "limit") {
            limit.emplace(fileSize(path) + 50); // the next row fits only in part
            QVERIFY(limit->ok());
        } else {
            QVERIFY(QFile::remove(path));
        }
        for (const Judgment& j : numbered(4, 8))
            writer.append(j);
        writer.waitIdle();
        QVERIFY(writer.failed());
        writer.append(numbered(9)); // after the failure: kept, not tried
        writer.waitIdle();
        QCOMPARE(failures.count.load(), 1);
        {
            const std::lock_guard lock(failures.mutex);
            QVERIFY2(QString::fromStdString(failures.message).startsWith("ファイル " + path + " に書き込めません（"),
                     failures.message.c_str());
        }
        if (cause == "limit")
            QCOMPARE(readResultsFile(path.toStdString()), numbered(1, 3));
        if (limit)
            limit->lift();

        const std::vector<Judgment> kept = writer.takeUnwritten();
        QCOMPARE(kept, numbered(4, 9));
        const QString next = sameFile ? path : dir.filePath("next.csv");
        {
            ResultsWriter again(next.toStdString());
            again.appendAll(kept);
            again.append(numbered(10));
        }
        QCOMPARE(readResultsFile(next.toStdString()), numbered(sameFile ? 1 : 4, 10));
        QCOMPARE(failures.count.load(), 1);
    }
};

QTEST_APPLESS_MAIN(TestResultsWriter)
#include "test_results_writer.moc"
