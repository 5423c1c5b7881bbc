#include "analysiswindow/RunAnalysisControl.h"

#include <QAction>
#include <QScreen>
#include <QWidget>

#include "analysiswindow/AnalysisWindow.h"
#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"

RunAnalysisControl::RunAnalysisControl(const Recording& recording, QWidget* menuOwner, QWidget* owner)
    : QObject(menuOwner), recording_(recording), owner_(owner), open_(new QAction(QStringLiteral("集計とグラフ…"), this))
{
    connect(open_, &QAction::triggered, this, [this] { open(); });
    menuOwner->addAction(open_);
}

void RunAnalysisControl::open()
{
    if (!window_) {
        window_ = new AnalysisWindow(analyseWithDefaultOptions, owner_);
        window_->setJudgments(allJudgments());
        placeBesideOwner();
    }
    window_->show();
    window_->raise();
}

void RunAnalysisControl::placeBesideOwner()
{
    // Right of the experiment window where the screen has room, so that it never covers
    // the pictures; elsewhere the window manager places it.
    const QRect owner = owner_->frameGeometry();
    const QRect screen = owner_->screen()->availableGeometry();
    const QRect beside(QPoint(owner.right() + 1, owner.top()), window_->frameGeometry().size());
    if (screen.contains(beside))
        window_->move(beside.topLeft());
}

AnalysisWindow* RunAnalysisControl::window() const
{
    return window_;
}

void RunAnalysisControl::followRun()
{
    const RunRecord& record = recording_.record();
    for (; handedOver_ < record.size(); ++handedOver_)
        if (window_)
            window_->appendJudgment(record[handedOver_]);
}

void RunAnalysisControl::sourcesChanged()
{
    if (window_)
        window_->setJudgments(allJudgments());
}

std::vector<Judgment> RunAnalysisControl::allJudgments()
{
    // The file's rows of other runs, then this run's judgments from memory: this run's rows
    // in the file are the same judgments, and some may not be written yet.
    std::vector<Judgment> all;
    if (recording_.recording()) {
        try {
            all = readResultsFile(recording_.path());
        } catch (const Exception&) {
            all.clear(); // a file that cannot be read back adds nothing; recording goes on
        }
        std::erase_if(all, [this](const Judgment& j) { return j.session == recording_.session(); });
    }
    std::vector<Judgment> run = recording_.record().judgments();
    handedOver_ = run.size();
    all.insert(all.end(), std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
    return all;
}
