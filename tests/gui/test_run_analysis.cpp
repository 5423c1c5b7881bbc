// "集計とグラフ…" from the experiment window: the analysis window gets every judgment of the
// run, follows the answers, and, while recording, takes in the file's earlier runs too.
#include <QAction>
#include <QTemporaryDir>

#include "FormFixture.h"
#include "analysiswindow/AnalysisWindow.h"
#include "analysiswindow/RunAnalysisControl.h"
#include "recording/RecordingControl.h"
#include "results/ResultsCsv.h"

class TestRunAnalysis : public QObject {
    Q_OBJECT

private slots:
    void followsTheRunAndTheFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("r.csv");
        // Another run's two judgments already in the file.
        {
            Judgment earlier;
            earlier.session = "earlier run";
            earlier.observer = "A";
            earlier.series = 1;
            earlier.trial = 1;
            earlier.time = "2026-01-01T00:00:00.000+09:00";
            earlier.figure = {0, 150, 1, 0, 255, 1, 1, 0, 50, 30, 150};
            earlier.compLength = 120;
            earlier.compHeight = 1;
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(resultsFileStart() + resultsRow(earlier) + resultsRow(earlier)));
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
};

QTEST_MAIN(TestRunAnalysis)
#include "test_run_analysis.moc"
