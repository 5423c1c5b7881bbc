#pragma once
// "集計とグラフ": the table and the plot of the judgments it is given, following the run live.
// A separate, non-modal top-level window. The fits run on a thread of their own; the window's
// thread (the experiment's) only hands judgments over and shows finished fits. It never takes
// the keyboard from the experiment window: it is shown without being activated and asks the
// window system never to give it the focus (on X11 with a window manager through the input
// hint, without one because a click on it does not set the focus); a platform that gives it
// the focus all the same has it handed back at once. Its controls work with the mouse alone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QSize>
#include <QWidget>

#include "analysis/Analysis.h"
#include "analysisform/DefaultAnalysis.h"
#include "analysisform/FitWorker.h"
#include "analysisform/WindowPlacement.h"
#include "plot/PlotStyle.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class QWindow;
class PlotView;
struct BottomRowWidths;

class AnalysisWindow : public QWidget {
    Q_OBJECT

public:
    using AnalyseFunction = std::function<AnalysisResult(const std::vector<Judgment>&, FitMethod)>;

    // Its contents at their best, and at their smallest: there the compact layout puts the
    // table beside the plot (a short window) or above it, the plot scrolled (a narrow one).
    static constexpr QSize PreferredSize{AnalysisPreferredSize.width, AnalysisPreferredSize.height};
    static constexpr QSize SmallestSize{AnalysisSmallestSize.width, AnalysisSmallestSize.height};

    // analyse runs on the fits' thread; the program's window passes analyseWithDefaultOptions.
    // (No default: Qt's type information would then build the window with it, and every
    // program that links the window would need the fitting code.)
    explicit AnalysisWindow(AnalyseFunction analyse, QWidget* parent = nullptr);
    // Waits for a fit under way to end.
    ~AnalysisWindow() override;

    // All the judgments so far, replacing those the window had (a new run, a results file),
    // with what gathering them found: identical rows counted once, and rows or a file that
    // could not be read. The status line says both, so that a gap never looks like no data.
    void setJudgments(std::vector<Judgment> judgments, std::size_t duplicates = 0,
                      std::vector<std::string> problems = {});
    // One more judgment of the run.
    void appendJudgment(const Judgment& judgment);

    // The analysis on show and the count of judgments it covers; the count handed over so far.
    const AnalysisResult& result() const { return *result_; }
    std::size_t judgmentsShown() const { return shown_; }
    std::size_t judgmentsReceived() const { return received_; }

    // The results file being recorded into, asked for at each save; empty when not recording.
    using RecordedFile = std::function<std::string()>;
    void setRecordedFile(RecordedFile recordedFile) { recordedFile_ = std::move(recordedFile); }

    // Asks whether to replace the files named in the question; true for yes. By default a
    // Yes/No box on this window, No the default.
    using Asker = std::function<bool(const QString& question)>;
    void setAsker(Asker asker) { asker_ = std::move(asker); }

    // What "保存…" does once a name is chosen: the plot under that name and the table beside
    // it (SaveNames). Never replaces a results file or the file being recorded (an error
    // naming the file); asks once before replacing any other file, and writes nothing unless
    // the answer is yes. Raises the file writers' errors.
    void save(const QString& chosenName);

    // What the window's thread does with a finished fit: the table, the plot and the status.
    void showResult(std::shared_ptr<const AnalysisResult> result, std::size_t judgments);

    QTableWidget* table() const { return table_; }
    PlotView* plot() const { return plot_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    // 当てはめ: 最尤法 (the default, as the command's) or Firth's bias-reduced fit.
    QComboBox* methodBox() const { return methodBox_; }
    // True while the window is small enough for the compact layout.
    bool isCompact() const { return compact_; }
    QLabel* status() const { return status_; }

signals:
    // After the table and the plot have taken a new analysis.
    void resultShown();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    void fitLayoutToSize();
    int rowSpacing() const;
    BottomRowWidths bottomRowWidths() const;
    void askWhereToSave();
    bool askToReplace(const QString& question);
    void fitArrived(const FitWorker::Fit& fit);
    void fillTable();
    // A tool tip with the whole text on each cell of the column that is cut short.
    void updateToolTips(int column);
    bool isCut(const QTableWidgetItem& item, int column) const;
    void updateStatus();
    void focusWindowChanged(QWindow* window);
    bool ownsWindow(const QWindow* window) const;
    void handFocusBack();

    PlotStyle style_;
    std::shared_ptr<const AnalysisResult> result_;
    std::size_t shown_ = 0;
    std::size_t received_ = 0;
    QString fitError_;
    std::size_t duplicates_ = 0;
    QStringList readProblems_;
    QString folder_;             // where the last save went
    RecordedFile recordedFile_;
    Asker asker_;
    QPointer<QWindow> lastFocus_; // the last window of the program that had the focus, not ours

    QTableWidget* table_ = nullptr;
    PlotView* plot_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* saved_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QComboBox* methodBox_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* methodLabel_ = nullptr;
    QHBoxLayout* methodRow_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    bool compact_ = false;
    QTimer* statusTimer_ = nullptr; // the status line after a pause in the judgments

    std::unique_ptr<FitWorker> worker_; // last: it delivers to everything above
};
