#include "analysiswindow/AnalysisWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "analysiswindow/ConditionTable.h"
#include "analysiswindow/PlotView.h"
#include "analysisform/AnalysisStatus.h"
#include "analysisform/BottomRow.h"
#include "analysisform/SaveGuard.h"
#include "analysiswindow/SaveNames.h"
#include "controls/ErrorBox.h"
#include "controls/WindowFont.h"
#include "plotqt/PlotPng.h"
#include "plot/ResultText.h"
#include "report/ConditionsCsv.h"
#include "stimulus/FileReplace.h"

namespace {

constexpr int FontHeight = 14;
// The widest a table column grows for its contents; a longer text is cut, with a tool tip.
constexpr int WidestColumn = 360;

// The window's Japanese gothic for the plot too, the installed one first.
PlotStyle windowPlotStyle()
{
    PlotStyle style;
    style.fontFamilies.clear();
    const QString installed = installedJapaneseGothic();
    if (!installed.isEmpty())
        style.fontFamilies.push_back(installed.toStdString());
    for (const QString& family : japaneseGothicFamilies())
        style.fontFamilies.push_back(family.toStdString());
    return style;
}

} // namespace

AnalysisWindow::AnalysisWindow(AnalyseFunction analyse, QWidget* parent)
    // With an owner, a tool window: the window system keeps it above the owner, which it may
    // lie over (a window manager raises the owner whenever it takes the keyboard back), but
    // never above other programs.
    : QWidget(parent, (parent ? Qt::Tool : Qt::Window) | Qt::WindowDoesNotAcceptFocus),
      style_(windowPlotStyle()),
      result_(std::make_shared<const AnalysisResult>()),
      folder_(QDir::currentPath())
{
    setWindowTitle(QStringLiteral("集計とグラフ"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(japaneseGothicFont(FontHeight));
    buildLayout();
    setMinimumSize(SmallestSize);
    resize(PreferredSize);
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
    auto* splitter = splitter_ = new QSplitter(Qt::Vertical, this);
    const QStringList headers = conditionTableHeaders();
    table_ = new QTableWidget(0, int(headers.size()), splitter);
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each column as wide as its contents (a long name or setting up to a limit); a cell cut
    // short shows its whole text as a tool tip, also after the user narrows a column.
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->horizontalHeader()->setMaximumSectionSize(WidestColumn);
    table_->setTextElideMode(Qt::ElideRight);
    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column) { updateToolTips(column); });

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
    // A long status or path is cut off rather than widening the window.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    saved_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hint_ = new QLabel(QStringLiteral("グラフ（.png か .svg）と表（同じ名前の .csv）"), this);
    saveButton_ = new QPushButton(QStringLiteral("保存…"), this);
    connect(saveButton_, &QPushButton::clicked, this, &AnalysisWindow::askWhereToSave);
    // Without a window manager the window has no frame to close it by.
    closeButton_ = new QPushButton(QStringLiteral("閉じる"), this);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::hide);

    // The fitting method, with the mouse like the rest: a steep observer's separated series
    // gets a curve under Firth's fit where maximum likelihood has none.
    methodBox_ = new QComboBox(this);
    methodBox_->addItem(QStringLiteral("最尤法"), int(FitMethod::MaximumLikelihood));
    methodBox_->addItem(QStringLiteral("Firth（偏り補正）"), int(FitMethod::Firth));
    methodBox_->setToolTip(QStringLiteral("当てはめの方法（mullerlyer-analyze の --method ml / firth）"));
    connect(methodBox_, &QComboBox::currentIndexChanged, this,
            [this] { worker_->setMethod(FitMethod(methodBox_->currentData().toInt())); });
    methodLabel_ = new QLabel(QStringLiteral("当てはめ:"), this);

    auto* statusLine = new QHBoxLayout;
    statusLine->addWidget(status_, 1);
    statusLine->addWidget(saved_, 2);
    // The method in the bottom row, or on a row of its own above it in a narrow window.
    methodRow_ = new QHBoxLayout;
    methodRow_->addStretch();
    buttons_ = new QHBoxLayout;
    buttons_->addWidget(hint_, 1);
    buttons_->addStretch();
    buttons_->addWidget(methodLabel_);
    buttons_->addWidget(methodBox_);
    buttons_->addWidget(saveButton_);
    buttons_->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(statusLine);
    layout->addLayout(methodRow_);
    layout->addLayout(buttons_);
    // Never so narrow that a text of the bottom rows is cut.
    setMinimumWidth(std::max(SmallestSize.width(),
                             bottomRowNarrowest(layout->contentsMargins().left(), rowSpacing(), bottomRowWidths())));

    // Nothing here takes the keyboard: it belongs to the experiment window.
    for (QWidget* child : findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
}

void AnalysisWindow::setJudgments(std::vector<Judgment> judgments, std::size_t duplicates,
                                  std::vector<std::string> problems)
{
    duplicates_ = duplicates;
    readProblems_.clear();
    for (const std::string& problem : problems)
        readProblems_ << QString::fromStdString(problem);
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
    // New rows fit every column to its text afresh. Otherwise a column is fitted again only
    // where a changed text no longer fits it (after a judgment, hardly ever: fitting is the
    // costly part of taking a fit into the table).
    const bool rowsChanged = table_->rowCount() != int(conditions.size());
    std::vector<bool> refit(std::size_t(table_->columnCount()), rowsChanged);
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
            if (item->text() != cells[column]) {
                item->setText(cells[column]);
                if (!isCut(*item, column))
                    item->setToolTip(QString());
                else if (table_->columnWidth(column) < WidestColumn)
                    refit[std::size_t(column)] = true;
                else
                    item->setToolTip(item->text());
            }
        }
    }
    for (int column = 0; column < table_->columnCount(); ++column)
        if (refit[std::size_t(column)]) {
            table_->resizeColumnToContents(column);
            updateToolTips(column);
        }
}

bool AnalysisWindow::isCut(const QTableWidgetItem& item, int column) const
{
    // The cell's margins and the grid line, as the table's style lays out a text cell.
    const int margins = 2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) + 1;
    return table_->fontMetrics().horizontalAdvance(item.text()) + margins > table_->columnWidth(column);
}

void AnalysisWindow::updateToolTips(int column)
{
    for (int row = 0; row < table_->rowCount(); ++row) {
        QTableWidgetItem* item = table_->item(row, column);
        if (!item)
            continue;
        const QString tip = isCut(*item, column) ? item->text() : QString();
        if (item->toolTip() != tip)
            item->setToolTip(tip);
    }
}

void AnalysisWindow::updateStatus()
{
    AnalysisStatus status;
    status.shown = shown_;
    status.received = received_;
    status.duplicates = duplicates_;
    for (const QString& problem : readProblems_)
        status.problems.push_back(problem.toStdString());
    status.fitError = fitError_.toStdString();
    status_->setText(QString::fromStdString(analysisStatusText(status)));
    // The line may be cut short: every problem in full in its tool tip.
    status_->setToolTip(QString::fromStdString(analysisStatusToolTip(status)));
}

void AnalysisWindow::save(const QString& chosenName)
{
    const SaveNames names = saveNames(chosenName);
    const SaveFileNames files{names.plot.toStdString(), names.table.toStdString()};
    const std::string recorded = recordedFile_ ? recordedFile_() : std::string();
    refuseToReplaceJudgments(files, recorded);
    const std::vector<std::string> replaced = filesReplaced(files);
    if (!replaced.empty() && !askToReplace(QString::fromStdString(replaceQuestion(replaced))))
        return;
    writePlot(*result_, files.plot, style_);
    const std::string csv = conditionsCsv(*result_);
    replaceFile(std::vector<std::uint8_t>(csv.begin(), csv.end()), files.table);
    saved_->setText(QStringLiteral("保存しました: %1, %2").arg(names.plot, names.table));
}

bool AnalysisWindow::askToReplace(const QString& question)
{
    if (asker_)
        return asker_(question);
    // Only this window waits for the answer; the experiment window goes on taking keys.
    QMessageBox box(QMessageBox::Question, windowTitle(), question, QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setWindowModality(Qt::WindowModal);
    const bool yes = box.exec() == QMessageBox::Yes;
    handFocusBack();
    return yes;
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
    // The chosen name stands for two files: save() asks about every one it would replace.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& name) {
        folder_ = QFileInfo(name).absolutePath();
        runHandler([&] { save(name); });
    });
    // The dialog had the keyboard; it goes back to where it was, not to this window.
    connect(dialog, &QFileDialog::finished, this, &AnalysisWindow::handFocusBack);
    dialog->open();
}

void AnalysisWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitLayoutToSize();
}

void AnalysisWindow::fitLayoutToSize()
{
    // Compact where the window is smaller than the table and a readable plot need: a short
    // window puts the table beside the plot, a narrow one keeps the table above the scrolled
    // plot; the hint on the files makes room for the buttons.
    constexpr int ShortBelow = 480, NarrowBelow = 640;
    if (buttons_ == nullptr)
        return;
    compact_ = height() < ShortBelow || width() < NarrowBelow;
    const Qt::Orientation orientation =
        height() < ShortBelow && width() >= NarrowBelow ? Qt::Horizontal : Qt::Vertical;
    if (splitter_->orientation() != orientation)
        splitter_->setOrientation(orientation);
    const BottomRow row = layOutBottomRow(width(), layout()->contentsMargins().left(), rowSpacing(), bottomRowWidths());
    const bool ownRow = row.rows == 2;
    if (ownRow != (methodRow_->indexOf(methodBox_) >= 0)) {
        QHBoxLayout* from = ownRow ? buttons_ : methodRow_;
        from->removeWidget(methodLabel_);
        from->removeWidget(methodBox_);
        if (ownRow) {
            methodRow_->addWidget(methodLabel_);
            methodRow_->addWidget(methodBox_);
        } else {
            // After the hint and the stretch, before 保存… and 閉じる.
            buttons_->insertWidget(2, methodLabel_);
            buttons_->insertWidget(3, methodBox_);
        }
    }
    hint_->setVisible(row.hint.shown);
}

int AnalysisWindow::rowSpacing() const
{
    const int spacing = buttons_->spacing();
    return spacing >= 0 ? spacing
                        : style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
}

BottomRowWidths AnalysisWindow::bottomRowWidths() const
{
    return {methodLabel_->sizeHint().width(), methodBox_->sizeHint().width(), saveButton_->sizeHint().width(),
            closeButton_->sizeHint().width(), hint_->sizeHint().width()};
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
