// Recording from the window: the line under the grid, the menu entries, each judgment with
// the stimulus that was on screen, and a failed write reported once the series is over.
#include <QAction>
#include <QTemporaryDir>

#include <sys/resource.h>

#include "FormFixture.h"
#include "controls/TRadioGroup.h"
#include "recording/RecordingControl.h"
#include "results/ResultsCsv.h"

namespace {

const QString NotSaved = QStringLiteral("データの保存機能はありません");

// A limit on the size of the files this process writes, lifted again at the end.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

std::vector<Judgment> rowsOf(const QString& path)
{
    return readResultsFile(QFile::encodeName(path).toStdString());
}

} // namespace

class TestRecordingWindow : public QObject {
    Q_OBJECT

private slots:
    void lineUnderTheGridFollowsRecording()
    {
        QTemporaryDir folder;
        auto w = openForm();
        RecordingControl* control = w->recordingControl();
        QCOMPARE(w->Label32->text(), NotSaved);
        QVERIFY(!control->stopAction()->isVisible());
        QVERIFY(w->StringGrid1->actions().contains(control->recordAction()));

        const QString path = folder.filePath("r.csv");
        control->start(QFile::encodeName(path).toStdString());
        QCOMPARE(w->Label32->text(), "記録中: r.csv");
        QCOMPARE(w->Label32->toolTip(), path);
        QVERIFY(control->stopAction()->isVisible());

        // A long name is cut to the line's width; the tool tip keeps it whole.
        const QString longPath = folder.filePath(QString(60, QChar(u'長')) + ".csv");
        control->start(QFile::encodeName(longPath).toStdString());
        QVERIFY(w->Label32->text().startsWith("記録中: 長"));
        QVERIFY(w->Label32->text().endsWith(QChar(0x2026)));
        QVERIFY(w->Label32->fontMetrics().horizontalAdvance(w->Label32->text()) <= w->Label32->width());
        QCOMPARE(w->Label32->toolTip(), longPath);

        control->stop();
        QCOMPARE(w->Label32->text(), NotSaved);
        QVERIFY(w->Label32->toolTip().isEmpty());
        QVERIFY(!control->stopAction()->isVisible());
    }

    void refusedFileLeavesRecordingOff_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // written first unless empty
        QTest::addColumn<QString>("message");    // @ stands for the path
        QTest::newRow("missing folder") << "missing/r.csv" << QByteArray() << "ファイル @ を作成できません.";
        QTest::newRow("not a results file") << "other.csv" << QByteArray("a,b\r\n1,2\r\n")
                                            << "ファイル @ は結果ファイルではありません";
    }
    void refusedFileLeavesRecordingOff()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        auto w = openForm();
        ErrorRecorder errors;
        runHandler([&] { w->recordingControl()->start(QFile::encodeName(path).toStdString()); });
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY2(errors.texts[0].startsWith(message.replace("@", path)), qPrintable(errors.texts[0]));
        QVERIFY(!w->recording().recording());
        QCOMPARE(w->Label32->text(), NotSaved);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        }
    }

    // Every judgment is kept, recorded to a file or not, with the figure and the bar that
    // were on screen; a new series starts at trial 1 with the next series number.
    void judgmentsCarryTheStimulusShown()
    {
        auto w = openForm();
        w->RadioGroup1->setItemIndex(2);
        w->Edit1->setText("170");
        w->Edit12->setText("90");
        w->SpinEdit2->setValue(3);
        w->RadioGroup1Click(w->RadioGroup1); // Next trial draws the figure with the new values
        w->Button4->click();                 // Start
        const QString first = w->SpinEdit1->Text();
        pressKeypad(Qt::Key_8);
        const QString second = w->SpinEdit1->Text();
        pressKeypad(Qt::Key_2);
        w->Button5->click(); // Stop
        w->Button1->click();
        w->Button4->click();
        const QString third = w->SpinEdit1->Text();
        pressKeypad(Qt::Key_2);

        const RunRecord& record = w->recording().record();
        QCOMPARE(record.size(), std::size_t(3));
        QCOMPARE(record[0].figure, (FigureValues{2, 170, 1, 0, 255, 1, 1, 0, 50, 30, 90}));
        QCOMPARE(record[0].compHeight, 3);
        QCOMPARE(QString::number(record[0].compLength), first);
        QCOMPARE(QString::number(record[1].compLength), second);
        QCOMPARE(QString::number(record[2].compLength), third);
        QCOMPARE((QList<bool>{record[0].longer, record[1].longer, record[2].longer}), (QList<bool>{true, false, false}));
        QCOMPARE((QList<int>{record[0].series, record[1].series, record[2].series}), (QList<int>{1, 1, 2}));
        QCOMPARE((QList<int>{record[0].trial, record[1].trial, record[2].trial}), (QList<int>{1, 2, 1}));
        QCOMPARE(record[2].session, record[0].session);
        QVERIFY(record[0].rtMs >= 0);
    }

    // A write that fails while the observer answers is reported once, after the series; the
    // judgments it could not take go to the file chosen next, before any new one.
    void failedWriteWaitsForTheSeriesEnd()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("r.csv");
        auto w = openForm();
        ErrorRecorder errors;
        w->recordingControl()->start(QFile::encodeName(path).toStdString());
        {
            const FileSizeLimit full(QFileInfo(path).size());
            w->Button4->click();
            for (int i = 0; i < 5; ++i)
                pressKeypad(i % 2 ? Qt::Key_2 : Qt::Key_8);
            w->recording().waitWritten();
            QTest::qWait(50);
            QCOMPARE(w->Label32->text(), "書き込めません: r.csv");
            QVERIFY(errors.texts.isEmpty());
            for (int i = 5; i < LevelCount; ++i)
                pressKeypad(Qt::Key_8);
            QTRY_COMPARE(errors.texts.size(), 1);
            QVERIFY(errors.texts[0].startsWith("ファイル " + path + " に書き込めません"));
            QTest::qWait(50);
            QCOMPARE(errors.texts.size(), 1);
        }
        QCOMPARE(rowsOf(path).size(), std::size_t(0));
        w->recordingControl()->start(QFile::encodeName(path).toStdString());
        w->recording().waitWritten();
        QCOMPARE(w->Label32->text(), "記録中: r.csv");
        const std::vector<Judgment> rows = rowsOf(path);
        QCOMPARE(rows.size(), std::size_t(LevelCount));
        for (int i = 0; i < LevelCount; ++i)
            QCOMPARE(rows[i], w->recording().record()[i]);
    }
};

QTEST_MAIN(TestRecordingWindow)
#include "test_recording_window.moc"
