#pragma once
// "集計とグラフ…" in a widget's context menu: opens the analysis window on every judgment of
// this run and, while recording, the earlier judgments of the results file, and keeps it
// following the run.
#include <QObject>
#include <QPointer>

#include "analysisform/RunFollower.h"
#include "results/Recording.h"

class AnalysisWindow;
class QAction;
class QWidget;

class RunAnalysisControl : public QObject {
    Q_OBJECT

public:
    // The window opens as a window of its own, owned by `owner`.
    RunAnalysisControl(const Recording& recording, QWidget* menuOwner, QWidget* owner);

    // Shows the window (made at the first call) with every judgment so far.
    void open();
    // Hands the judgments of the run made since the last call to the window.
    void followRun();
    // Recording started, stopped or went to another file: the window reads its sources again.
    void sourcesChanged();

    QAction* openAction() const { return open_; }
    AnalysisWindow* window() const;

private:
    // Hands the window every judgment of the run and, while recording, the file's earlier runs.
    void giveAllJudgments();
    void placeBesideOwner();

    const Recording& recording_;
    QWidget* owner_;
    QAction* open_;
    QPointer<AnalysisWindow> window_;
    RunFollower follower_;
};
