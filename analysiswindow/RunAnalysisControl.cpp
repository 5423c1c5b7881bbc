#include "analysiswindow/RunAnalysisControl.h"

#include <cmath>

#include <QAction>
#include <QScreen>
#include <QWidget>

#include "analysiswindow/AnalysisWindow.h"
#include "analysiswindow/WindowPlacement.h"
#include "controls/TButton.h"
#include "controls/TImage.h"

RunAnalysisControl::RunAnalysisControl(const Recording& recording, QWidget* menuOwner, QWidget* owner)
    : QObject(menuOwner), recording_(recording), owner_(owner), open_(new QAction(QStringLiteral("集計とグラフ…"), this)),
      follower_(recording)
{
    connect(open_, &QAction::triggered, this, [this] { open(); });
    menuOwner->addAction(open_);
}

void RunAnalysisControl::open()
{
    if (!window_) {
        window_ = new AnalysisWindow(analyseWithDefaultOptions, owner_);
        // A save must never replace the file the judgments are going to.
        window_->setRecordedFile([this] { return recording_.recording() ? recording_.path() : std::string(); });
        giveAllJudgments();
        placeBesideOwner();
    }
    window_->show();
    window_->raise();
}

void RunAnalysisControl::placeBesideOwner()
{
    // Beside the experiment window where there is room, otherwise over its parameter boxes,
    // never over the pictures or the response button (the button the keypad answers go to),
    // inside the screen with the frame (WindowPlacement).
    const auto onScreen = [](const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); };
    PlacementRoom room;
    room.screen = owner_->screen()->availableGeometry();
    // At a fractional scale the place and the size are each rounded to screen pixels, which
    // can push the last row or column one pixel off the screen: one to spare.
    const qreal ratio = owner_->screen()->devicePixelRatio();
    if (ratio != std::floor(ratio))
        room.screen.adjust(0, 0, -1, -1);
    room.owner = owner_->frameGeometry();
    for (const TImage* picture : owner_->findChildren<TImage*>())
        room.keepClear.push_back(onScreen(picture));
    for (const TButton* button : owner_->findChildren<TButton*>())
        if (button->OnKeyDown)
            room.keepClear.push_back(onScreen(button));
    // The analysis window's own frame is known only once shown; the window manager gives it
    // the experiment window's.
    const QRect inner = owner_->geometry(), outer = owner_->frameGeometry();
    room.frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                          outer.bottom() - inner.bottom());
    room.preferred = AnalysisWindow::PreferredSize;
    room.smallest = AnalysisWindow::SmallestSize;
    window_->setGeometry(analysisWindowPlace(room));
}

AnalysisWindow* RunAnalysisControl::window() const
{
    return window_;
}

void RunAnalysisControl::followRun()
{
    follower_.giveNew(window_.data());
}

void RunAnalysisControl::sourcesChanged()
{
    if (window_)
        giveAllJudgments();
}

void RunAnalysisControl::giveAllJudgments()
{
    follower_.giveAll(*window_);
}
