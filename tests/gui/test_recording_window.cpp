// Recording from the window: the line under the grid, the menu entries, each judgment with
// the stimulus that was on screen, and a failed write reported once the series is over.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/resource.h>

#include "FormFixture.h"
#include "controls/TRadioGroup.h"
#include "recording/RecordingControl.h"
#include "recording/RecordingDialog.h"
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

    // A file asked for that cannot be used keeps the judgments as a failed write does: the
    // line says so, one box tells why, the file stays untouched, and a file that works later
    // takes every judgment made meanwhile.
    void refusedFileHoldsTheJudgments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // written first unless empty
        QTest::addColumn<QString>("message");    // @ stands for the path
        QTest::newRow("missing folder") << "missing/r.csv" << QByteArray()
                                        << "ファイル @ を作成できません（フォルダーがありません）";
        QTest::newRow("not a results file") << "other.csv" << QByteArray("a,b\r\n1,2\r\n")
                                            << "ファイル @ は結果ファイルではありません";
    }
    void refusedFileHoldsTheJudgments()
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
        QTRY_COMPARE(errors.texts.size(), 1);
        message.replace("@", path);
        QVERIFY2(errors.texts[0].startsWith(message), qPrintable(errors.texts[0]));
        QVERIFY2(errors.texts[0].endsWith("。判断は記録できるまで保持します。結果の表の右クリックメニュー「結果を記録…」で、"
                                          "同じファイルか別のファイルに書き出せます."),
                 qPrintable(errors.texts[0]));
        QVERIFY(!w->recording().recording());
        QCOMPARE(w->Label32->text(), "書き込めません: " + QFileInfo(path).fileName());
        QVERIFY(w->Label32->toolTip().startsWith(path + "\n" + message));
        QVERIFY(w->recordingControl()->stopAction()->isVisible());

        w->Button4->click();
        for (int i = 0; i < 3; ++i)
            pressKeypad(i % 2 ? Qt::Key_2 : Qt::Key_8);
        w->Button5->click();
        QCOMPARE(w->recording().unwrittenCount(), std::size_t(3));
        QTest::qWait(50);
        QCOMPARE(errors.texts.size(), 1);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content);
        } else {
            QVERIFY(!QFileInfo::exists(path));
        }

        const QString other = folder.filePath("r2.csv");
        w->recordingControl()->start(QFile::encodeName(other).toStdString());
        w->recording().waitWritten();
        QCOMPARE(w->Label32->text(), "記録中: r2.csv");
        const std::vector<Judgment> rows = rowsOf(other);
        QCOMPARE(rows.size(), std::size_t(3));
        for (std::size_t i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i], w->recording().record()[i]);
        QCOMPARE(w->recording().unwrittenCount(), std::size_t(0));
        QCOMPARE(errors.texts.size(), 1);
    }

    // Asked for mid-series, the refusal waits for the series' end; the same file, once it
    // can be made, takes the whole series.
    void refusedFileMidSeriesReportedAfterIt()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("later/r.csv");
        auto w = openForm();
        ErrorRecorder errors;
        w->Button4->click();
        pressKeypad(Qt::Key_8);
        QCOMPARE(QApplication::focusWidget(), w->Button2);
        runHandler([&] { w->recordingControl()->start(QFile::encodeName(path).toStdString()); });
        for (int i = 1; i < LevelCount - 1; ++i)
            pressKeypad(i % 2 ? Qt::Key_2 : Qt::Key_8);
        QTest::qWait(50);
        QVERIFY(errors.texts.isEmpty());
        QCOMPARE(w->Label32->text(), "書き込めません: r.csv");
        pressKeypad(Qt::Key_2);
        QTRY_COMPARE(errors.texts.size(), 1);
        QVERIFY2(errors.texts[0].startsWith("ファイル " + path + " を作成できません"), qPrintable(errors.texts[0]));
        QTest::qWait(50);
        QCOMPARE(errors.texts.size(), 1);
        // From the moment it was asked for, as a file that opened would have taken them.
        QCOMPARE(w->recording().unwrittenCount(), std::size_t(LevelCount - 1));
        QVERIFY(QDir(folder.path()).mkpath("later"));
        w->recordingControl()->start(QFile::encodeName(path).toStdString());
        w->recording().waitWritten();
        QCOMPARE(w->Label32->text(), "記録中: r.csv");
        QCOMPARE(rowsOf(path).size(), std::size_t(LevelCount - 1));
    }

    // Closing with judgments held for a file that never opened asks, as after a failed write.
    void refusedFileAsksOnClosing()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("missing/r.csv");
        auto w = openForm();
        ErrorRecorder errors;
        w->recordingControl()->start(QFile::encodeName(path).toStdString());
        w->Button4->click();
        pressKeypad(Qt::Key_8);
        pressKeypad(Qt::Key_2);
        QStringList asked;
        const ChoicePresenter previous = setChoicePresenter([&](const QString&, const QString& text, const QStringList&) {
            asked << text;
            return 2; // キャンセル
        });
        QVERIFY(!w->close());
        setChoicePresenter(previous);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].startsWith("判断 2 件がファイルに書き込まれていません（ファイル " + path + " を作成できません"),
                 qPrintable(asked[0]));
        QCOMPARE(w->recording().unwrittenCount(), std::size_t(2));
        QCOMPARE(w->Label32->text(), "書き込めません: r.csv");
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
        w->form().RadioGroup1Click(w->form().RadioGroup1); // Next trial draws the figure with the new values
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
            QCOMPARE(errors.texts[0], "ファイル " + path +
                                          " に書き込めません（ファイルが大きすぎます）。書き込めなかった判断は保持しています。"
                                          "結果の表の右クリックメニュー「結果を記録…」で、同じファイルか別のファイルに"
                                          "書き出せます.");
            QCOMPARE(w->Label32->toolTip(), path + "\nファイル " + path + " に書き込めません（ファイルが大きすぎます）");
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

    // The tool tip of the line under the grid gives the whole path, also for a file given
    // relative to the folder the program was started in.
    void toolTipShowsTheWholePath()
    {
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        auto w = openForm();
        w->recordingControl()->start("r.csv");
        QDir::setCurrent(before);
        QCOMPARE(w->Label32->text(), "記録中: r.csv");
        QCOMPARE(w->Label32->toolTip(), QDir(folder.path()).canonicalPath() + "/r.csv");
    }

    // OK refuses a name a spreadsheet would read as a formula; the dialog stays open.
    void dialogRefusesAFormulaName_data()
    {
        QTest::addColumn<QString>("observer");
        QTest::addColumn<bool>("refused");
        QTest::newRow("=1+1") << "=1+1" << true;
        QTest::newRow("HYPERLINK") << "=HYPERLINK(\"http://x\",\"y\")" << true;
        QTest::newRow("-session") << "-session" << true;
        QTest::newRow("@") << "@A1" << true;
        QTest::newRow("tab") << "\t1" << true;
        QTest::newRow("plain") << "佐藤 1+1" << false;
    }
    void dialogRefusesAFormulaName()
    {
        QFETCH(QString, observer);
        QFETCH(bool, refused);
        ErrorRecorder errors;
        RecordingDialog dialog("r.csv", observer, nullptr);
        dialog.show();
        dialog.accept();
        QCOMPARE(dialog.isVisible(), refused);
        QCOMPARE(dialog.result(), refused ? int(QDialog::Rejected) : int(QDialog::Accepted));
        QCOMPARE(errors.texts, refused ? QStringList{"観察者の名前は「=」「+」「-」「@」、タブ、復帰文字で始められません"
                                                     "（表計算ソフトが式として読みます）."}
                                       : QStringList{});
    }

    // 参照… adds ".csv" to a name typed without an extension.
    void browseAddsCsv_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("path");
        QTest::newRow("no extension") << "run1" << "run1.csv";
        QTest::newRow("csv") << "run1.csv" << "run1.csv";
        QTest::newRow("another extension") << "run1.txt" << "run1.txt";
        QTest::newRow("a dot in the folder only") << "data.v2/run1" << "data.v2/run1.csv";
    }
    void browseAddsCsv()
    {
        QFETCH(QString, typed);
        QFETCH(QString, path);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath("data.v2"));
        RecordingDialog dialog(folder.filePath("start.csv"), {}, nullptr);
        dialog.show();
        QPushButton* browse = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "参照…")
                browse = button;
        QVERIFY(browse);
        bool answered = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!files || answered)
                return;
            // The dialog reads its folders in the background: the name is given again until
            // the dialog holds it, then accepted.
            const QString wanted = folder.filePath(typed);
            if (files->selectedFiles().value(0) != wanted) {
                files->selectFile(wanted);
                return;
            }
            answered = true;
            QMetaObject::invokeMethod(files, "accept");
        });
        poll.start(10);
        browse->click();
        QVERIFY(answered);
        QCOMPARE(dialog.path(), folder.filePath(path));
    }
};

QTEST_MAIN(TestRecordingWindow)
#include "test_recording_window.moc"
