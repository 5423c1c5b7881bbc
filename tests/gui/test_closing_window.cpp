// Closing the window with judgments the results file did not take: the same file is tried
// again, then a box asks, and nothing is dropped unless 破棄して終了 is chosen.
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "FormFixture.h"
#include "recording/RecordingControl.h"
#include "recording/RecordingDialog.h"
#include "results/FileSizeLimit.h"
#include "results/ResultsCsv.h"

namespace {

enum Choice { AnotherFile = 0, Discard = 1, Cancel = 2, Escape = -1 };

// Answers the box with the given choice and records what it said.
class ChoiceRecorder {
public:
    explicit ChoiceRecorder(int answer)
    {
        previous_ = setChoicePresenter([this, answer](const QString&, const QString& text, const QStringList& choices) {
            texts << text;
            this->choices = choices;
            return answer;
        });
    }
    ~ChoiceRecorder() { setChoicePresenter(previous_); }
    ChoiceRecorder(const ChoiceRecorder&) = delete;
    ChoiceRecorder& operator=(const ChoiceRecorder&) = delete;

    QStringList texts;
    QStringList choices;

private:
    ChoicePresenter previous_;
};

std::size_t rowsIn(const QString& path)
{
    return readResultsFile(QFile::encodeName(path).toStdString()).size();
}

// Once the recording dialog is up, gives it the path and presses OK.
void answerRecordingDialogWith(const QString& path)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, path] {
        auto* dialog = qobject_cast<RecordingDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->deleteLater();
        dialog->pathEdit()->setText(path);
        dialog->accept();
    });
    poll->start(10);
}

} // namespace

class TestClosingWindow : public QObject {
    Q_OBJECT

private slots:
    // Three answers into a results file that takes no row (a file size limit, as a full disk).
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        path_ = folder_->filePath("r.csv");
        errors_ = std::make_unique<ErrorRecorder>();
        w_ = openForm();
        w_->recordingControl()->start(QFile::encodeName(path_).toStdString());
        limit_ = std::make_unique<FileSizeLimit>(QFileInfo(path_).size());
        QVERIFY(limit_->ok());
        w_->Button4->click(); // Start
        for (int i = 0; i < 3; ++i)
            pressKeypad(i % 2 ? Qt::Key_2 : Qt::Key_8);
        w_->recording().waitWritten();
        QCOMPARE(w_->recording().unwrittenCount(), std::size_t(3));
    }
    void cleanup()
    {
        limit_.reset();
        w_.reset();
        errors_.reset();
        folder_.reset();
    }

    void boxSaysHowManyAndWhy()
    {
        ChoiceRecorder box(Cancel);
        QVERIFY(!w_->close());
        QCOMPARE(box.texts.size(), 1);
        QCOMPARE(box.texts[0], "判断 3 件がファイルに書き込まれていません（ファイル " + path_ +
                                   " に書き込めません（ファイルが大きすぎます））。別のファイルに記録するか、"
                                   "破棄して終了するかを選んでください.");
        QCOMPARE(box.choices, (QStringList{"別のファイルに記録…", "破棄して終了", "キャンセル"}));
    }

    // Every way the window closes asks first; キャンセル keeps the window.
    void everyWayOfClosingAsks_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("閉じる") << "button";
        QTest::newRow("Alt+C") << "alt+c";
        QTest::newRow("C on the close button") << "c";
        QTest::newRow("the window's close, Alt+F4") << "close";
        QTest::newRow("the application quitting") << "quit";
    }
    void everyWayOfClosingAsks()
    {
        QFETCH(QString, way);
        ChoiceRecorder box(Cancel);
        if (way == "button") {
            w_->BitBtn1->click();
        } else if (way == "alt+c") {
            press(Qt::Key_C, Qt::AltModifier);
        } else if (way == "c") {
            w_->BitBtn1->setFocus();
            press(Qt::Key_C);
        } else if (way == "close") {
            QVERIFY(!w_->close());
        } else {
            // quit() asks every window to close and stays in the loop when one refuses.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
            QTimer::singleShot(1000, qApp, [] { QCoreApplication::exit(7); });
            QCOMPARE(QApplication::exec(), 7);
        }
        QCOMPARE(box.texts.size(), 1);
        QVERIFY(w_->isVisible());
        QCOMPARE(w_->recording().unwrittenCount(), std::size_t(3));
    }

    // A click on 閉じる takes the focus; after キャンセル it is back where it was (mid-series
    // the response button), also after 結果を記録… from the grid's menu, so that the next
    // Enter, meant for the window, does not quit.
    void focusComesBackAfterCancel()
    {
        QCOMPARE(QApplication::focusWidget(), w_->Button2);
        {
            ChoiceRecorder box(Cancel);
            QTest::mouseClick(w_->BitBtn1, Qt::LeftButton);
            QCOMPARE(box.texts.size(), 1);
        }
        QVERIFY(w_->isVisible());
        QCOMPARE(QApplication::focusWidget(), w_->Button2);
        // No second box about the failure once the observer stops answering.
        w_->Button5->click(); // Stop
        QTest::qWait(50);
        QCOMPARE(errors_->texts.size(), 0);

        w_->activateWindow();
        w_->Button2->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), w_->Button2);
        limit_.reset();
        const QString other = folder_->filePath("other.csv");
        answerRecordingDialogWith(other);
        QVERIFY(w_->recordingControl()->askForFile());
        w_->recording().waitWritten();
        QCOMPARE(rowsIn(other), std::size_t(3));
        QTRY_COMPARE(QApplication::focusWidget(), w_->Button2);
        press(Qt::Key_Return);
        QVERIFY(w_->isVisible());
    }

    // キャンセル, Esc and the box's close: back to the window, every judgment still kept, and
    // a later close writes them once the file takes rows again.
    void cancelKeepsEverything_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("キャンセル") << int(Cancel);
        QTest::newRow("Esc or the box's close") << int(Escape);
    }
    void cancelKeepsEverything()
    {
        QFETCH(int, answer);
        {
            ChoiceRecorder box(answer);
            QVERIFY(!w_->close());
            QCOMPARE(box.texts.size(), 1);
        }
        QVERIFY(w_->isVisible());
        QCOMPARE(w_->recording().unwrittenCount(), std::size_t(3));
        QCOMPARE(rowsIn(path_), std::size_t(0));

        limit_->lift(); // the disk has room again: the same file is tried, no box
        ChoiceRecorder box(Cancel);
        QVERIFY(w_->close());
        QVERIFY(box.texts.isEmpty());
        QCOMPARE(rowsIn(path_), std::size_t(3));
    }

    // Judgments of a file stopped after failing: tried on it again at the close; it stays
    // stopped when that fails.
    void stoppedFileTriedAgain()
    {
        w_->recordingControl()->stop();
        QCOMPARE(w_->recording().unwrittenCount(), std::size_t(3));
        {
            ChoiceRecorder box(Cancel);
            QVERIFY(!w_->close());
            QCOMPARE(box.texts.size(), 1);
        }
        QVERIFY(!w_->recording().recording());
        QCOMPARE(w_->recording().unwrittenCount(), std::size_t(3));
        limit_->lift();
        ChoiceRecorder box(Cancel);
        QVERIFY(w_->close());
        QVERIFY(box.texts.isEmpty());
        QCOMPARE(rowsIn(path_), std::size_t(3));
    }

    void discardCloses()
    {
        ChoiceRecorder box(Discard);
        QVERIFY(w_->close());
        QCOMPARE(box.texts.size(), 1);
        QCOMPARE(rowsIn(path_), std::size_t(0));
    }

    // 別のファイルに記録…: the recording dialog; once the judgments are in the file chosen,
    // the window closes. Here the results file's folder is gone, so the same file cannot be
    // tried again, and the box says so.
    void anotherFileTakesThemAndCloses()
    {
        limit_->lift();
        QVERIFY(folder_->remove());
        QTemporaryDir elsewhere;
        const QString other = elsewhere.filePath("other.csv");
        ChoiceRecorder box(AnotherFile);
        answerRecordingDialogWith(other);
        QVERIFY(w_->close());
        QCOMPARE(box.texts.size(), 1);
        QVERIFY2(box.texts[0].startsWith("判断 3 件がファイルに書き込まれていません（ファイル " + path_ +
                                         " を作成できません（フォルダーがありません））"),
                 qPrintable(box.texts[0]));
        const std::vector<Judgment> rows = readResultsFile(QFile::encodeName(other).toStdString());
        QCOMPARE(rows.size(), std::size_t(3));
        for (std::size_t i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i], w_->recording().record()[i]);
    }

    // The recording dialog cancelled: the box asks again, nothing lost.
    void dialogCancelledAsksAgain()
    {
        const ChoiceRecorder realBoxAfterwards(Cancel);
        int asked = 0;
        setChoicePresenter([&](const QString&, const QString&, const QStringList&) {
            if (++asked == 1) {
                auto* poll = new QTimer;
                QObject::connect(poll, &QTimer::timeout, poll, [poll] {
                    if (auto* dialog = qobject_cast<RecordingDialog*>(QApplication::activeModalWidget())) {
                        poll->deleteLater();
                        dialog->reject();
                    }
                });
                poll->start(10);
                return int(AnotherFile);
            }
            return int(Cancel);
        });
        QVERIFY(!w_->close());
        QCOMPARE(asked, 2);
        QCOMPARE(w_->recording().unwrittenCount(), std::size_t(3));
    }

    // The box itself: Enter takes the first choice, Esc and the box's close none, a click
    // the one clicked.
    void boxAnswers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("choice");
        QTest::newRow("Enter") << "enter" << int(AnotherFile);
        QTest::newRow("Esc") << "escape" << int(Escape);
        QTest::newRow("the box's close") << "close" << int(Escape);
        QTest::newRow("破棄して終了") << "破棄して終了" << int(Discard);
        QTest::newRow("キャンセル") << "キャンセル" << int(Cancel);
    }
    void boxAnswers()
    {
        QFETCH(QString, action);
        QFETCH(int, choice);
        QTimer poll;
        QStringList shown;
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box || box->objectName() != "errorBox")
                return;
            poll.stop();
            for (QPushButton* button : box->findChildren<QPushButton*>())
                shown << button->text();
            if (action == "enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (action == "escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (action == "close")
                box->close();
            else
                for (QPushButton* button : box->findChildren<QPushButton*>())
                    if (button->text() == action)
                        button->click();
        });
        poll.start(10);
        QCOMPARE(askAfterError("理由", {"別のファイルに記録…", "破棄して終了", "キャンセル"}), choice);
        QCOMPARE(shown, (QStringList{"別のファイルに記録…", "破棄して終了", "キャンセル"}));
    }

    // Closing with nothing unwritten asks nothing.
    void nothingUnwrittenAsksNothing()
    {
        limit_->lift();
        w_->recordingControl()->start(QFile::encodeName(path_).toStdString());
        w_->recording().waitWritten();
        ChoiceRecorder box(Cancel);
        QVERIFY(w_->close());
        QVERIFY(box.texts.isEmpty());
        QCOMPARE(rowsIn(path_), std::size_t(3));
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
    std::unique_ptr<ErrorRecorder> errors_;
    std::unique_ptr<Form1Window> w_;
    std::unique_ptr<FileSizeLimit> limit_;
};

QTEST_MAIN(TestClosingWindow)
#include "test_closing_window.moc"
