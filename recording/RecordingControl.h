#pragma once
// Recording the judgments from the window: the result grid's menu entries "結果を記録…" and
// "記録を止める", the line under the grid that says where judgments go, and the one box that
// reports a failed write once the observer has stopped answering.
#include <functional>

#include <QObject>
#include <QString>

#include "results/Recording.h"

class QAction;
class QLabel;
class QWidget;

class RecordingControl : public QObject {
    Q_OBJECT

public:
    // stateLabel: the line whose text says whether judgments are saved. menuOwner: the
    // widget whose context menu gets the entries. answering: whether the observer is
    // answering now; a write failure is not reported then.
    RecordingControl(Recording& recording, QLabel* stateLabel, QWidget* menuOwner, std::function<bool()> answering);

    // Records into the file (its name as the file system's bytes) from now on; raises
    // EFCreateError when it cannot.
    void start(const std::string& path);
    void stop();

    // Shows a write failure still to report, unless the observer is answering.
    void answeringMayHaveEnded();
    // While the window is closing, its own box speaks of failed writes: none of the usual one.
    void holdFailureReports(bool hold) { holdReports_ = hold; }

    // "結果を記録…": the dialog, then recording into the file chosen. True when recording
    // started; a file that cannot be used is reported in the error box.
    bool askForFile();

    QAction* recordAction() const { return record_; }
    Recording& recording() const { return recording_; }
    QAction* stopAction() const { return stop_; }

signals:
    // Recording started, stopped or went to another file.
    void fileChanged();

private:
    void writeFailed();
    void showState();

    Recording& recording_;
    QLabel* label_;
    QString idleText_;
    std::function<bool()> answering_;
    QAction* record_;
    QAction* stop_;
    bool writeFailed_ = false;
    bool failureToReport_ = false;
    bool holdReports_ = false;
    QString shownPath_; // the file's absolute path
};
