// The analysis window: it follows the judgments it is given, fits off its own thread with the
// newest judgments winning, never becomes the active window, and saves the plot and the table.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "CountingAnalysis.h"
#include "FileTestSupport.h"
#include "analysiswindow/AnalysisWindow.h"
#include "analysiswindow/PlotView.h"
#include "analysiswindow/SaveNames.h"
#include "controls/ErrorBox.h"
#include "plot/AnalysisFixtures.h"
#include "report/ConditionsCsv.h"
#include "results/FileSizeLimit.h"
#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"

namespace {

constexpr int JudgmentsColumn = 4;

// An analysis that waits for the test's word before it returns, and tells how it was called.
class HeldAnalysis {
public:
    ~HeldAnalysis() { release(); }

    AnalysisWindow::AnalyseFunction function()
    {
        return [this](const std::vector<Judgment>& judgments, FitMethod) {
            std::unique_lock lock(mutex_);
            sizes_.push_back(judgments.size());
            threads_.push_back(std::this_thread::get_id());
            ++calls_;
            released_.wait(lock, [this] { return free_; });
            return countingAnalysis(judgments);
        };
    }
    void release()
    {
        {
            const std::lock_guard lock(mutex_);
            free_ = true;
        }
        released_.notify_all();
    }
    int calls() const { return calls_.load(); }
    std::vector<std::size_t> sizes()
    {
        const std::lock_guard lock(mutex_);
        return sizes_;
    }
    std::vector<std::thread::id> threads()
    {
        const std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool free_ = false;
    std::atomic<int> calls_{0};
    std::vector<std::size_t> sizes_;
    std::vector<std::thread::id> threads_;
};

// Records the error boxes instead of showing them.
class ErrorRecorder {
public:
    ErrorRecorder()
    {
        previous_ = setErrorPresenter([this](const QString&, const QString& text) { texts << text; });
    }
    ~ErrorRecorder() { setErrorPresenter(previous_); }
    QStringList texts;

private:
    ErrorPresenter previous_;
};

// A click on "保存…", and the dialog it opens.
QFileDialog* openSaveDialog(AnalysisWindow& w)
{
    QTest::mouseClick(w.saveButton(), Qt::LeftButton);
    QFileDialog* dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = w.findChild<QFileDialog*>()) && dialog->isVisible(); }))
        return nullptr;
    return dialog;
}

// The questions the window asks, answered with a fixed word instead of a box.
struct AskRecorder {
    bool answer = false;
    QStringList questions;
    AnalysisWindow::Asker asker()
    {
        return [this](const QString& question) {
            questions << question;
            return answer;
        };
    }
};

// A results file with its mark, header and one row, as the program writes it.
void writeResultsFile(const QString& path)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << utf8ByteOrderMark << resultsHeader() << "\r\n"
        << "s,o,1,1,t,0,150,1,0,255,1,1,0,50,30,150,150,1,大,1,500.0\r\n";
}

std::string contentOf(const QString& path)
{
    const std::vector<std::uint8_t> bytes = readFile(path.toStdString());
    return {bytes.begin(), bytes.end()};
}

// The files of a folder, hidden ones too, by name, with their bytes.
std::map<QString, std::string> folderContents(const QString& folder)
{
    std::map<QString, std::string> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files[name] = contentOf(QDir(folder).filePath(name));
    return files;
}

// The dialog's "保存" button.
void accept(QFileDialog* dialog)
{
    static_cast<QDialog*>(dialog)->accept();
}

} // namespace

class TestAnalysisWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void followsAppendedJudgments();
    void replacedJudgmentsStartAfresh();
    void newestJudgmentsWinOffTheWindowsThread();
    void noFitsWhileClosed();
    void fittingMethodChosenWithTheMouse();
    void failedFitNamedInTheStatus();
    void neverTheActiveWindow();
    void saveWritesPlotAndTable_data();
    void saveWritesPlotAndTable();
    void saveButtonAsksForTheName();
    void saveThatFailsShowsTheErrorBox();
    void saveNeverReplacesJudgmentsAndAsksFirst_data();
    void saveNeverReplacesJudgmentsAndAsksFirst();
    void saveDialogLeavesTheQuestionToTheWindow();
    void tableColumnsShowTheirText();
    void saveOntoAFullDiskKeepsTheOldFiles();
    void questionIsYesNoWithNoTheDefault();
    void compactWhereSmall_data();
    void compactWhereSmall();
    void closeButtonClosesIt();

private:
    std::unique_ptr<QWidget> main_; // the experiment window's stand-in, with the keyboard
    QLineEdit* focused_ = nullptr;
    QTemporaryDir dir_;
};

void TestAnalysisWindow::init()
{
    main_ = std::make_unique<QWidget>();
    main_->setWindowTitle("experiment");
    focused_ = new QLineEdit(main_.get());
    main_->show();
    main_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
    focused_->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused_);
}

void TestAnalysisWindow::cleanup()
{
    main_.reset();
}

void TestAnalysisWindow::followsAppendedJudgments()
{
    AnalysisWindow w(countingAnalysis);
    w.show();
    for (int trial = 0; trial < 11; ++trial)
        w.appendJudgment(judgmentOf(0, trial));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(11));
    QCOMPARE(w.table()->rowCount(), 1);
    QCOMPARE(w.table()->item(0, JudgmentsColumn)->text(), "11");
    QCOMPARE(w.plot()->result().conditions.size(), std::size_t(1));
    QCOMPARE(w.status()->text(), "判断 11 件");

    // Another figure kind: a second condition, in the table and in the plot.
    w.appendJudgment(judgmentOf(3, 0));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(12));
    QCOMPARE(w.table()->rowCount(), 2);
    QCOMPARE(w.table()->item(1, 0)->text(), "ブレンターノ型");
    QCOMPARE(w.table()->item(1, JudgmentsColumn)->text(), "1");
    QCOMPARE(w.plot()->result().conditions.size(), std::size_t(2));
}

void TestAnalysisWindow::replacedJudgmentsStartAfresh()
{
    AnalysisWindow w(countingAnalysis);
    w.show();
    std::vector<Judgment> run;
    for (int trial = 0; trial < 22; ++trial)
        run.push_back(judgmentOf(trial % 2, trial, "A"));
    w.setJudgments(run);
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(22));
    QCOMPARE(w.table()->rowCount(), 2);

    w.setJudgments({judgmentOf(2, 0)});
    w.appendJudgment(judgmentOf(2, 1));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(2));
    QCOMPARE(w.table()->rowCount(), 1);
    QCOMPARE(w.table()->item(0, 0)->text(), "2つ上下に");

    w.setJudgments({});
    QTRY_COMPARE(w.table()->rowCount(), 0);
    QCOMPARE(w.judgmentsShown(), std::size_t(0));
}

void TestAnalysisWindow::newestJudgmentsWinOffTheWindowsThread()
{
    HeldAnalysis analysis;
    AnalysisWindow w(analysis.function());
    w.show();
    w.appendJudgment(judgmentOf(0, 0));
    QTRY_COMPARE(analysis.calls(), 1);

    // The fit is held: handing judgments over does not wait for it.
    for (int trial = 1; trial <= 50; ++trial)
        w.appendJudgment(judgmentOf(0, trial));
    QCOMPARE(w.judgmentsReceived(), std::size_t(51));
    QTRY_VERIFY(w.status()->text().contains("51 件まで集計中"));

    // The fifty that came during the fit make one more fit, not fifty.
    analysis.release();
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(51));
    QCOMPARE(analysis.calls(), 2);
    QCOMPARE(analysis.sizes(), (std::vector<std::size_t>{1, 51}));
    for (const std::thread::id id : analysis.threads())
        QVERIFY(id != std::this_thread::get_id());
    QCOMPARE(w.table()->item(0, JudgmentsColumn)->text(), "51");
}

void TestAnalysisWindow::noFitsWhileClosed()
{
    std::atomic<int> calls{0};
    AnalysisWindow w([&](const std::vector<Judgment>& judgments, FitMethod) {
        ++calls;
        return countingAnalysis(judgments);
    });
    for (int trial = 0; trial < 5; ++trial)
        w.appendJudgment(judgmentOf(0, trial));
    QTest::qWait(100);
    QCOMPARE(calls.load(), 0);

    w.show();
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(5));
    QCOMPARE(calls.load(), 1);

    w.hide();
    w.appendJudgment(judgmentOf(0, 5));
    QTest::qWait(100);
    QCOMPARE(calls.load(), 1);
    w.show();
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(6));
}

// 当てはめ: a separated series has no curve by maximum likelihood and one by Firth's fit; the
// choice fits again at once and leaves the keyboard where it was.
void TestAnalysisWindow::fittingMethodChosenWithTheMouse()
{
    AnalysisWindow w(analyseWithDefaultOptions);
    w.show();
    std::vector<Judgment> separated;
    for (int trial = 0; trial < 11; ++trial)
        separated.push_back(judgmentOf(0, trial)); // all 大 below 160, all 小 from there
    w.setJudgments(separated);
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(11));
    QVERIFY(!w.result().conditions.at(0).pse);
    QCOMPARE(w.methodBox()->currentText(), "最尤法");
    QCOMPARE(w.methodBox()->focusPolicy(), Qt::NoFocus);

    const std::size_t before = w.result().conditions.size();
    w.methodBox()->setCurrentIndex(1);
    QCOMPARE(w.methodBox()->currentText(), "Firth（偏り補正）");
    QTRY_VERIFY(w.result().conditions.at(0).pse.has_value());
    QCOMPARE(w.result().conditions.size(), before);
    QCOMPARE(w.result().conditions.at(0).method, FitMethod::Firth);
    QCOMPARE(QApplication::focusWidget(), focused_);
}

void TestAnalysisWindow::failedFitNamedInTheStatus()
{
    std::atomic<bool> fail{false};
    AnalysisWindow w([&](const std::vector<Judgment>& judgments, FitMethod) {
        if (fail)
            throw Exception("判断が多すぎます");
        return countingAnalysis(judgments);
    });
    w.show();
    w.appendJudgment(judgmentOf(0, 0));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(1));

    fail = true;
    w.appendJudgment(judgmentOf(0, 1));
    QTRY_VERIFY(w.status()->text().contains("集計できません: 判断が多すぎます"));
    // The last analysis stays on show.
    QCOMPARE(w.table()->item(0, JudgmentsColumn)->text(), "1");

    fail = false;
    w.appendJudgment(judgmentOf(0, 2));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(3));
    QVERIFY(!w.status()->text().contains("集計できません"));
}

void TestAnalysisWindow::neverTheActiveWindow()
{
    AnalysisWindow w(countingAnalysis);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(QApplication::activeWindow(), main_.get());
    QCOMPARE(QApplication::focusWidget(), focused_);

    // Neither an update nor a click in it moves the keyboard.
    w.appendJudgment(judgmentOf(0, 0));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(1));
    QTest::mouseClick(w.table()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseClick(w.plot(), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), main_.get());
    QCOMPARE(QApplication::focusWidget(), focused_);
    // Keys still reach the experiment window.
    QTest::keyClicks(QApplication::focusWidget(), "8");
    QCOMPARE(focused_->text(), "8");
}

void TestAnalysisWindow::saveWritesPlotAndTable_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("plot");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("plotStart");
    QTest::newRow("png") << "a.png" << "a.png" << "a.csv" << QByteArray("\x89PNG");
    QTest::newRow("svg") << "b.svg" << "b.svg" << "b.csv" << QByteArray("<?xml");
    QTest::newRow("the table's name") << "c.csv" << "c.png" << "c.csv" << QByteArray("\x89PNG");
}

void TestAnalysisWindow::saveWritesPlotAndTable()
{
    QFETCH(QString, chosen);
    QFETCH(QString, plot);
    QFETCH(QString, table);
    QFETCH(QByteArray, plotStart);
    AnalysisWindow w(countingAnalysis);
    w.show();
    for (int trial = 0; trial < 33; ++trial)
        w.appendJudgment(judgmentOf(trial % 3, trial));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(33));

    w.save(dir_.filePath(chosen));
    const std::vector<std::uint8_t> plotBytes = readFile(dir_.filePath(plot).toStdString());
    QVERIFY(plotBytes.size() > 1000);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(plotBytes.data()), plotStart.size()), plotStart);
    const std::vector<std::uint8_t> tableBytes = readFile(dir_.filePath(table).toStdString());
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(tableBytes.data()), qsizetype(tableBytes.size()))
            .split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4); // the header and the three conditions
    QVERIFY(lines[0].startsWith("observer,kind,lineLength,"));
    // The command's table: its byte order mark and header, intercept last.
    const std::string commandHeader = conditionsCsv({});
    QCOMPARE(std::string(tableBytes.begin(), tableBytes.end()).substr(0, commandHeader.size()), commandHeader);
}

void TestAnalysisWindow::saveButtonAsksForTheName()
{
    AnalysisWindow w(countingAnalysis);
    w.show();
    w.appendJudgment(judgmentOf(1, 0));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(1));

    QFileDialog* dialog = openSaveDialog(w);
    QVERIFY(dialog);
    // The experiment window is not blocked by it.
    QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == dialog);
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    dialog->selectFile(dir_.filePath("chosen"));
    accept(dialog);

    // The default suffix: the PNG plot, and the table beside it.
    QVERIFY(QFile::exists(dir_.filePath("chosen.png")));
    QVERIFY(QFile::exists(dir_.filePath("chosen.csv")));
    // The keyboard goes back to the experiment window.
    QTRY_COMPARE(QApplication::activeWindow(), main_.get());
    QTRY_COMPARE(QApplication::focusWidget(), focused_);
}

void TestAnalysisWindow::saveThatFailsShowsTheErrorBox()
{
    ErrorRecorder errors;
    AnalysisWindow w(countingAnalysis);
    w.show();
    const QString path = dir_.filePath("kept.png");
    {
        std::ofstream(path.toStdString()) << "kept";
    }
    QCOMPARE(::chmod(path.toLocal8Bit().constData(), 0444), 0);

    AskRecorder asked;
    asked.answer = true;
    w.setAsker(asked.asker());

    QFileDialog* dialog = openSaveDialog(w);
    QVERIFY(dialog);
    dialog->selectFile(path);
    accept(dialog);
    QCOMPARE(asked.questions.size(), 1);
    QCOMPARE(errors.texts, QStringList{"ファイル " + path + " を作成できません."});
    QCOMPARE(readFile(path.toStdString()).size(), std::size_t(4));
    QTRY_COMPARE(QApplication::activeWindow(), main_.get());
}

// Recording into run1.csv, a save never writes over it, whatever name leads there; a
// results file not being recorded is refused too. Any other file the save would replace,
// the table's as well as the plot's, is named in one question, and No writes nothing.
void TestAnalysisWindow::saveNeverReplacesJudgmentsAndAsksFirst_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("resultsFiles"); // made with the results header
    QTest::addColumn<QStringList>("otherFiles");   // made with other bytes
    QTest::addColumn<QString>("recorded");         // the file being recorded, "" for none
    QTest::addColumn<QString>("link");             // "hard NAME" or "soft NAME" to the recorded file
    QTest::addColumn<QString>("refused");          // the file the error names, "" for none
    QTest::addColumn<QStringList>("asked");        // the files the question names
    QTest::addColumn<bool>("answer");

    const QStringList run1{"run1.csv"};
    QTest::newRow("recording, run1.svg") << "run1.svg" << run1 << QStringList{} << "run1.csv" << "" << "run1.csv" << QStringList{} << true;
    QTest::newRow("recording, run1.png") << "run1.png" << run1 << QStringList{} << "run1.csv" << "" << "run1.csv" << QStringList{} << true;
    QTest::newRow("recording, run1") << "run1" << run1 << QStringList{} << "run1.csv" << "" << "run1.csv" << QStringList{} << true;
    QTest::newRow("recording, run1.csv") << "run1.csv" << run1 << QStringList{} << "run1.csv" << "" << "run1.csv" << QStringList{} << true;
    QTest::newRow("a results file not being recorded") << "old.png" << QStringList{"old.csv"} << QStringList{} << "" << "" << "old.csv" << QStringList{} << true;
    QTest::newRow("a results file as the plot's name") << "data.png" << QStringList{"data.png"} << QStringList{} << "" << "" << "data.png" << QStringList{} << true;
    // The recorded file by its identity, whatever it holds.
    QTest::newRow("hard link to the recorded file") << "other.png" << QStringList{} << QStringList{"run1.csv"} << "run1.csv" << "hard other.csv" << "other.csv" << QStringList{} << true;
    QTest::newRow("symbolic link to the recorded file") << "other.svg" << QStringList{} << QStringList{"run1.csv"} << "run1.csv" << "soft other.csv" << "other.csv" << QStringList{} << true;
    QTest::newRow("win4.csv asks about the table") << "win4.csv" << QStringList{} << QStringList{"win4.csv"} << "" << "" << "" << QStringList{"win4.csv"} << false;
    QTest::newRow("the table's file beside a new plot") << "p.svg" << QStringList{} << QStringList{"p.csv"} << "" << "" << "" << QStringList{"p.csv"} << false;
    QTest::newRow("both, answered no") << "b.png" << QStringList{} << QStringList{"b.png", "b.csv"} << "" << "" << "" << QStringList{"b.png", "b.csv"} << false;
    QTest::newRow("both, answered yes") << "b.png" << QStringList{} << QStringList{"b.png", "b.csv"} << "" << "" << "" << QStringList{"b.png", "b.csv"} << true;
    QTest::newRow("nothing to replace") << "new.png" << QStringList{} << QStringList{} << "" << "" << "" << QStringList{} << true;
}

void TestAnalysisWindow::saveNeverReplacesJudgmentsAndAsksFirst()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, resultsFiles);
    QFETCH(QStringList, otherFiles);
    QFETCH(QString, recorded);
    QFETCH(QString, link);
    QFETCH(QString, refused);
    QFETCH(QStringList, asked);
    QFETCH(bool, answer);
    QTemporaryDir folder;
    const auto at = [&](const QString& name) { return folder.filePath(name); };
    for (const QString& name : resultsFiles)
        writeResultsFile(at(name));
    for (const QString& name : otherFiles)
        std::ofstream(at(name).toStdString(), std::ios::binary) << "old " << name.toStdString();
    if (!link.isEmpty()) {
        const QByteArray target = at(recorded).toLocal8Bit(), name = at(link.section(' ', 1)).toLocal8Bit();
        const int made = link.startsWith("hard") ? ::link(target.constData(), name.constData())
                                                 : ::symlink(target.constData(), name.constData());
        QCOMPARE(made, 0);
    }
    const std::map<QString, std::string> before = folderContents(folder.path());

    ErrorRecorder errors;
    AskRecorder asker;
    asker.answer = answer;
    AnalysisWindow w(countingAnalysis);
    w.setAsker(asker.asker());
    w.setRecordedFile([&] { return recorded.isEmpty() ? std::string() : at(recorded).toStdString(); });
    w.show();
    w.appendJudgment(judgmentOf(0, 0));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(1));

    runHandler([&] { w.save(at(chosen)); });

    if (!refused.isEmpty()) {
        QCOMPARE(errors.texts.size(), 1);
        QVERIFY2(errors.texts[0].startsWith("ファイル " + at(refused) + " は"), qPrintable(errors.texts[0]));
        QVERIFY(asker.questions.isEmpty());
    } else {
        QCOMPARE(errors.texts, QStringList{});
    }
    if (asked.isEmpty()) {
        QVERIFY(asker.questions.isEmpty());
    } else {
        QCOMPARE(asker.questions.size(), 1);
        QStringList named;
        for (const QString& name : asked)
            named << at(name);
        QCOMPARE(asker.questions[0].section('\n', 1).split('\n'), named);
    }
    const std::map<QString, std::string> after = folderContents(folder.path());
    if (!refused.isEmpty() || !answer) {
        QVERIFY(after == before); // nothing written, nothing added
    } else {
        const SaveNames names = saveNames(at(chosen));
        QVERIFY(contentOf(names.plot).size() > 1000);
        QVERIFY(contentOf(names.table).find("observer,kind,") != std::string::npos);
    }
}

// The file dialog does not ask on its own: the window asks, once, about both files.
void TestAnalysisWindow::saveDialogLeavesTheQuestionToTheWindow()
{
    AnalysisWindow w(countingAnalysis);
    w.show();
    QFileDialog* dialog = openSaveDialog(w);
    QVERIFY(dialog);
    QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    dialog->reject();
}

// The notes in the command's Japanese words; every column as wide as its text, and a text
// that is cut all the same (a very long name, a column narrowed by hand) whole in a tool tip.
void TestAnalysisWindow::tableColumnsShowTheirText()
{
    AnalysisWindow w(countingAnalysis);
    w.show();
    QString longName;
    for (int i = 0; i < 8; ++i)
        longName += "とても長い観察者の名前";
    ConditionResult separated = separatedCondition(0, 200, 0);
    separated.pseBracket = Bracket{200, std::nullopt};
    separated.flags = {"all_longer", "bootstrap_unstable"};
    separated.bootstrapFailures = 120;
    separated.key.observer = longName.toStdString();
    w.showResult(std::make_shared<const AnalysisResult>(resultOf({separated, fittedCondition(1, "B", 160)})), 22);

    QTableWidget* table = w.table();
    const int notes = table->columnCount() - 1;
    const int observer = 2;
    QCOMPARE(table->item(0, notes)->text(), "すべて「大」、ブートストラップ不安定、再標本の失敗 120");
    QVERIFY(!table->horizontalHeader()->stretchLastSection());
    const QFontMetrics metrics(table->font());
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            if (row == 0 && column == observer)
                continue;
            const QTableWidgetItem* item = table->item(row, column);
            QVERIFY2(metrics.horizontalAdvance(item->text()) < table->columnWidth(column), qPrintable(item->text()));
            QCOMPARE(item->toolTip(), QString());
        }
    QVERIFY(metrics.horizontalAdvance(longName) > table->columnWidth(observer));
    QCOMPARE(table->item(0, observer)->toolTip(), longName);

    table->setColumnWidth(notes, 40);
    QCOMPARE(table->item(0, notes)->toolTip(), table->item(0, notes)->text());
}

// A disk that fills during 保存… (a file size limit fails the write as a full disk does):
// the message names the file and the reason, the old files keep their bytes, and no empty
// or temporary file is left.
void TestAnalysisWindow::saveOntoAFullDiskKeepsTheOldFiles()
{
    QTemporaryDir folder;
    const QString plot = folder.filePath("full.png");
    for (const QString& name : {plot, folder.filePath("full.csv")})
        std::ofstream(name.toStdString(), std::ios::binary) << "old";
    const std::map<QString, std::string> before = folderContents(folder.path());

    ErrorRecorder errors;
    AskRecorder asker;
    asker.answer = true;
    AnalysisWindow w(countingAnalysis);
    w.setAsker(asker.asker());
    w.show();
    w.appendJudgment(judgmentOf(0, 0));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(1));
    {
        FileSizeLimit limit(500);
        QVERIFY(limit.ok());
        runHandler([&] { w.save(plot); });
    }
    QCOMPARE(errors.texts, QStringList{"ファイル " + plot + " に書き込めません（ファイルが大きすぎます）."});
    QVERIFY(folderContents(folder.path()) == before);
}

// The window's own question: a box on the analysis window naming the file, はい and いいえ,
// いいえ the default, so that Enter writes nothing.
void TestAnalysisWindow::questionIsYesNoWithNoTheDefault()
{
    QTemporaryDir folder;
    const QString plot = folder.filePath("q.png");
    std::ofstream(plot.toStdString(), std::ios::binary) << "old";
    AnalysisWindow w(countingAnalysis);
    w.show();
    w.appendJudgment(judgmentOf(0, 0));
    QTRY_COMPARE(w.judgmentsShown(), std::size_t(1));

    QString text;
    bool yesNo = false, noTheDefault = false;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* box = w.findChild<QMessageBox*>();
        if (!box || !box->isVisible())
            return;
        answer.stop();
        text = box->text();
        yesNo = box->standardButtons() == (QMessageBox::Yes | QMessageBox::No);
        noTheDefault = box->defaultButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    answer.start(20);
    runHandler([&] { w.save(plot); });
    QVERIFY(text.contains(plot));
    QVERIFY(yesNo);
    QVERIFY(noTheDefault);
    QCOMPARE(contentOf(plot), std::string("old"));
    QVERIFY(!QFile::exists(folder.filePath("q.csv")));
}

void TestAnalysisWindow::compactWhereSmall_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<bool>("tableBesidePlot");
    QTest::newRow("its best size") << AnalysisWindow::PreferredSize << false << false;
    QTest::newRow("short and wide: below the experiment window") << QSize(1000, 260) << true << true;
    QTest::newRow("narrow and tall: beside it") << QSize(260, 900) << true << false;
    QTest::newRow("beside it on a screen 1366 wide") << QSize(340, 700) << true << false;
    QTest::newRow("its smallest") << AnalysisWindow::SmallestSize << true << false;
}

// However small, the window shows the table, the plot, 保存… and 閉じる inside it, and every
// text of its bottom rows whole: 当てはめ: and its choice on a row of their own where narrow.
void TestAnalysisWindow::compactWhereSmall()
{
    QFETCH(QSize, size);
    QFETCH(bool, compact);
    QFETCH(bool, tableBesidePlot);
    AnalysisWindow w(countingAnalysis);
    w.resize(size);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), size);
    QCOMPARE(w.isCompact(), compact);
    const auto inWindow = [&](const QWidget* part) { return QRect(part->mapTo(&w, QPoint(0, 0)), part->size()); };
    for (const QWidget* button : {static_cast<QWidget*>(w.saveButton()), static_cast<QWidget*>(w.closeButton())}) {
        QVERIFY(button->isVisible());
        QVERIFY(w.rect().contains(inWindow(button)));
    }
    QLabel* methodLabel = nullptr;
    for (QLabel* label : w.findChildren<QLabel*>())
        if (label->text() == "当てはめ:")
            methodLabel = label;
    QVERIFY(methodLabel != nullptr);
    const QList<QWidget*> row{methodLabel, w.methodBox(), w.saveButton(), w.closeButton()};
    for (qsizetype i = 0; i < row.size(); ++i) {
        QVERIFY(row[i]->isVisible());
        QVERIFY2(w.rect().contains(inWindow(row[i])), qPrintable(QString("control %1 leaves the window").arg(i)));
        QVERIFY2(row[i]->width() >= row[i]->sizeHint().width(), qPrintable(QString("control %1 cut").arg(i)));
        for (qsizetype j = i + 1; j < row.size(); ++j)
            QVERIFY(!inWindow(row[i]).intersects(inWindow(row[j])));
    }
    QVERIFY(methodLabel->fontMetrics().horizontalAdvance(methodLabel->text()) <= methodLabel->contentsRect().width());
    for (int i = 0; i < w.methodBox()->count(); ++i)
        QVERIFY(w.methodBox()->fontMetrics().horizontalAdvance(w.methodBox()->itemText(i)) < w.methodBox()->width());
    const QRect table = inWindow(w.table());
    const QRect plot = inWindow(w.plot()->parentWidget()); // the plot's scrolled view
    QVERIFY(table.height() > 20 && plot.height() > 20 && table.width() > 20 && plot.width() > 20);
    QCOMPARE(table.right() < plot.left(), tableBesidePlot);
    QCOMPARE(table.bottom() < plot.top(), !tableBesidePlot);
}

void TestAnalysisWindow::closeButtonClosesIt()
{
    AnalysisWindow w(countingAnalysis);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.closeButton()->text(), "閉じる");
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(TestAnalysisWindow)
#include "test_analysis_window.moc"
