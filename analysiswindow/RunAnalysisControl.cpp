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
    // Beside or below the experiment window, in the larger free part of its screen, made
    // smaller to fit there if need be, so that it never covers the pictures; where neither
    // part is large enough, the window manager places it.
    constexpr int SmallestWidth = 400, SmallestHeight = 300;
    const QRect owner = owner_->frameGeometry();
    const QRect screen = owner_->screen()->availableGeometry();
    const QRect right(QPoint(owner.right() + 1, owner.top()), screen.bottomRight());
    const QRect below(QPoint(screen.left(), owner.bottom() + 1), screen.bottomRight());
    const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    const QRect room = area(right) >= area(below) ? right : below;
    if (room.width() < SmallestWidth || room.height() < SmallestHeight)
        return;
    window_->resize(window_->size().boundedTo(room.size()));
    window_->move(room.topLeft());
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
