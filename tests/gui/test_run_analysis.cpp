// "集計とグラフ…" from the experiment window: the analysis window gets every judgment of the
// run, follows the answers, and, while recording, takes in the file's earlier runs too.
#include <QAction>
#include <QLabel>
#include <QTemporaryDir>

#include "FormFixture.h"
#include "analysiswindow/AnalysisWindow.h"
#include "analysiswindow/RunAnalysisControl.h"
#include "recording/RecordingControl.h"
#include "results/ResultsCsv.h"

namespace {

// The trial'th judgment of another run, already in the file.
Judgment earlierRun(int trial, const std::string& observer = "")
{
    Judgment j;
    j.session = "earlier run";
    j.observer = observer;
    j.series = 1;
    j.trial = trial;
    j.time = "2026-01-01T00:00:00.000+09:00";
    j.figure = {0, 150, 1, 0, 255, 1, 1, 0, 50, 30, 150};
    j.compLength = 120;
    j.compHeight = 1;
    return j;
}

} // namespace

class TestRunAnalysis : public QObject {
    Q_OBJECT

private slots:
    void followsTheRunAndTheFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("r.csv");
        // Another run's two judgments already in the file.
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(resultsFileStart() + resultsRow(earlierRun(1, "A")) +
                                                 resultsRow(earlierRun(2, "A"))));
        }
        auto w = openForm();
        QVERIFY(w->StringGrid1->actions().contains(w->analysisControl()->openAction()));
        press(Qt::Key_Return); // Start
        pressKeypad(Qt::Key_8);
        pressKeypad(Qt::Key_2);

        w->analysisControl()->open();
        AnalysisWindow* analysis = w->analysisControl()->window();
        QVERIFY(analysis && analysis->isVisible());
        QCOMPARE(analysis->windowTitle(), "集計とグラフ");
        QCOMPARE(analysis->judgmentsReceived(), std::size_t(2));
        // The experiment window keeps the keyboard: the next answer still counts.
        pressKeypad(Qt::Key_8);
        QCOMPARE(w->series().trialIndex(), 3);
        QCOMPARE(analysis->judgmentsReceived(), std::size_t(3));
        QTRY_COMPARE(analysis->judgmentsShown(), std::size_t(3));

        // Recording into the file adds its other runs, not this run's rows a second time.
        w->recordingControl()->start(QFile::encodeName(path).toStdString());
        pressKeypad(Qt::Key_2);
        w->recording().waitWritten();
        QCOMPARE(analysis->judgmentsReceived(), std::size_t(2 + 4));
        w->recordingControl()->start(QFile::encodeName(path).toStdString()); // read again
        QCOMPARE(analysis->judgmentsReceived(), std::size_t(2 + 4));
        QTRY_COMPARE(analysis->judgmentsShown(), std::size_t(6));
        QCOMPARE(analysis->result().conditions.size(), std::size_t(2)); // this run's observer and the earlier

        w->recordingControl()->stop();
        QCOMPARE(analysis->judgmentsReceived(), std::size_t(4));
    }

    // A row cut short by a crash, a row copied twice and then a file that cannot be read: the
    // status line says each, and the rows that can be read are all counted.
    void readProblemsInTheStatusLine()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("r.csv");
        const std::string row = resultsRow(earlierRun(1));
        const auto write = [&](const std::string& text) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray::fromStdString(text));
        };
        write(resultsFileStart() + row.substr(0, 40) + "\r\n" + row + resultsRow(earlierRun(2)) + row);

        auto w = openForm();
        w->recordingControl()->start(QFile::encodeName(path).toStdString());
        w->analysisControl()->open();
        AnalysisWindow* analysis = w->analysisControl()->window();
        QCOMPARE(analysis->judgmentsReceived(), std::size_t(2));
        const QString status = analysis->status()->text();
        QVERIFY2(status.contains("重複した行 1 行"), qPrintable(status));
        QVERIFY2(status.contains("読めなかったもの 1 件") && status.contains("2 行目"), qPrintable(status));
        QVERIFY(analysis->status()->toolTip().contains(path));

        // A file that is no longer a results file: said, and this run's judgments stay.
        press(Qt::Key_Return); // Start
        pressKeypad(Qt::Key_8);
        w->recording().waitWritten();
        write("x,y\r\n");
        w->analysisControl()->sourcesChanged();
        QCOMPARE(analysis->judgmentsReceived(), std::size_t(1));
        QVERIFY2(analysis->status()->text().contains("読めなかったもの 1 件"), qPrintable(analysis->status()->text()));
    }
};

QTEST_MAIN(TestRunAnalysis)
#include "test_run_analysis.moc"
