#include "analysiswindow/AnalysisWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "analysiswindow/ConditionTable.h"
#include "analysiswindow/PlotView.h"
#include "report/ConditionsCsv.h"
#include "analysiswindow/SaveNames.h"
#include "controls/ErrorBox.h"
#include "controls/WindowFont.h"
#include "plot/PlotFiles.h"
#include "plot/ResultText.h"
#include "stimulus/BmpExport.h"

namespace {

constexpr int FontHeight = 14;

// The window's Japanese gothic for the plot too, the installed one first.
PlotStyle windowPlotStyle()
{
    PlotStyle style;
    style.fontFamilies = japaneseGothicFamilies();
    const QString installed = installedJapaneseGothic();
    if (!installed.isEmpty())
        style.fontFamilies.prepend(installed);
    return style;
}

} // namespace

AnalysisWindow::AnalysisWindow(AnalyseFunction analyse, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowDoesNotAcceptFocus),
      style_(windowPlotStyle()),
      result_(std::make_shared<const AnalysisResult>()),
      folder_(QDir::currentPath())
{
    setWindowTitle(QStringLiteral("集計とグラフ"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(japaneseGothicFont(FontHeight));
    buildLayout();
    resize(1000, 760);
    updateStatus();

    lastFocus_ = QGuiApplication::focusWindow();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &AnalysisWindow::focusWindowChanged);

    worker_ = std::make_unique<FitWorker>(std::move(analyse), [this](FitWorker::Fit fit) {
        QMetaObject::invokeMethod(this, [this, fit = std::move(fit)] { fitArrived(fit); }, Qt::QueuedConnection);
    });
    worker_->setActive(false); // until shown
    statusTimer_ = new QTimer(this);
    statusTimer_->setSingleShot(true);
    statusTimer_->setInterval(FitWorker::QuietPeriod);
    connect(statusTimer_, &QTimer::timeout, this, [this] { updateStatus(); });
}

AnalysisWindow::~AnalysisWindow()
{
    // The worker first: nothing is delivered to a window being taken apart.
    worker_.reset();
}

void AnalysisWindow::buildLayout()
{
    auto* splitter = new QSplitter(Qt::Vertical, this);
    const QStringList headers = conditionTableHeaders();
    table_ = new QTableWidget(0, int(headers.size()), splitter);
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* scroll = new QScrollArea(splitter);
    scroll->setWidgetResizable(true);
    plot_ = new PlotView(style_);
    scroll->setWidget(plot_);
    // The table a few rows high, the plot the rest; neither can be pushed out of sight.
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({180, 520});

    status_ = new QLabel(this);
    saved_ = new QLabel(this);
    // A long path is cut off rather than widening the window.
    saved_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* hint = new QLabel(QStringLiteral("グラフ（.png か .svg）と表（同じ名前の .csv）"), this);
    saveButton_ = new QPushButton(QStringLiteral("保存…"), this);
    connect(saveButton_, &QPushButton::clicked, this, &AnalysisWindow::askWhereToSave);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_);
    bottom->addWidget(saved_, 1);
    bottom->addWidget(hint);
    bottom->addWidget(saveButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    // Nothing here takes the keyboard: it belongs to the experiment window.
    for (QWidget* child : findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
}

void AnalysisWindow::setJudgments(std::vector<Judgment> judgments)
{
    received_ = judgments.size();
    worker_->replace(std::move(judgments));
    updateStatus();
}

void AnalysisWindow::appendJudgment(const Judgment& judgment)
{
    ++received_;
    worker_->append(judgment);
    // The status line too waits for a pause: repainting text here would lengthen the
    // answer that brought the judgment.
    statusTimer_->start();
}

void AnalysisWindow::fitArrived(const FitWorker::Fit& fit)
{
    // A newer fit is on its way: this one would only be painted over.
    if (fit.number != worker_->newestFit())
        return;
    if (!fit.result) {
        fitError_ = QString::fromStdString(fit.error);
        updateStatus();
        return;
    }
    fitError_.clear();
    showResult(fit.result, fit.judgments);
}

void AnalysisWindow::showResult(std::shared_ptr<const AnalysisResult> result, std::size_t judgments)
{
    result_ = std::move(result);
    shown_ = judgments;
    fillTable();
    plot_->setResult(result_);
    updateStatus();
    emit resultShown();
}

void AnalysisWindow::fillTable()
{
    const std::vector<ConditionResult>& conditions = result_->conditions;
    const std::vector<StimulusValue> values =
        conditions.empty() ? std::vector<StimulusValue>{} : valuesThatDiffer(conditions);
    const bool rowsChanged = table_->rowCount() != int(conditions.size());
    table_->setRowCount(int(conditions.size()));
    for (int row = 0; row < int(conditions.size()); ++row) {
        const QStringList cells = conditionTableRow(conditions[std::size_t(row)], values);
        for (int column = 0; column < int(cells.size()); ++column) {
            QTableWidgetItem* item = table_->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment((isNumberColumn(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
                table_->setItem(row, column, item);
            }
            // Only what changed: an unchanged cell is not repainted.
            if (item->text() != cells[column])
                item->setText(cells[column]);
        }
    }
    if (rowsChanged)
        table_->resizeColumnsToContents();
}

void AnalysisWindow::updateStatus()
{
    QString text = QStringLiteral("判断 %1 件").arg(shown_);
    if (received_ != shown_)
        text += QStringLiteral("（%1 件まで集計中）").arg(received_);
    if (!fitError_.isEmpty())
        text += QStringLiteral("　集計できません: ") + fitError_;
    status_->setText(text);
}

void AnalysisWindow::save(const QString& chosenName)
{
    const SaveNames names = saveNames(chosenName);
    writePlot(*result_, names.plot.toStdString(), style_);
    const std::string csv = conditionsCsv(*result_);
    saveFile(std::vector<std::uint8_t>(csv.begin(), csv.end()), names.table.toStdString());
    saved_->setText(QStringLiteral("保存しました: %1, %2").arg(names.plot, names.table));
}

void AnalysisWindow::askWhereToSave()
{
    auto* dialog = new QFileDialog(this, QStringLiteral("グラフと表を保存"),
                                   QDir(folder_).filePath(QStringLiteral("mullerlyer-analysis.png")));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters({QStringLiteral("PNG 画像 (*.png)"), QStringLiteral("SVG 画像 (*.svg)")});
    dialog->setDefaultSuffix(QStringLiteral("png"));
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(filter.contains(QStringLiteral("*.svg")) ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    // Only this window waits for the answer; the experiment window goes on taking keys.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& name) {
        folder_ = QFileInfo(name).absolutePath();
        runHandler([&] { save(name); });
    });
    // The dialog had the keyboard; it goes back to where it was, not to this window.
    connect(dialog, &QFileDialog::finished, this, &AnalysisWindow::handFocusBack);
    dialog->open();
}

void AnalysisWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    worker_->setActive(true);
}

void AnalysisWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A closed window makes no fits; the judgments are kept for when it opens again.
    worker_->setActive(false);
}

bool AnalysisWindow::ownsWindow(const QWindow* window) const
{
    for (const QWindow* w = window; w; w = w->transientParent())
        if (w == windowHandle())
            return true;
    return false;
}

void AnalysisWindow::focusWindowChanged(QWindow* window)
{
    if (!window)
        return;
    if (window == windowHandle())
        handFocusBack();
    else if (!ownsWindow(window))
        lastFocus_ = window;
}

void AnalysisWindow::handFocusBack()
{
    QWindow* target = lastFocus_;
    if (!target || !target->isVisible()) {
        // The window that had it has gone (an error box): the program's main window then.
        target = nullptr;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->isVisible() && w->type() == Qt::Window && !ownsWindow(w)) {
                target = w;
                break;
            }
    }
    if (target)
        target->requestActivate();
}
