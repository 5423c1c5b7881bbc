#pragma once
// Recording the judgments from the Qt window: the result grid's menu entries "結果を記録…" and
// "記録を止める", the line under the grid, the dialog and the boxes, for the recording rules
// that both platforms share (form/RecordingRules.h).
#include <functional>

#include <QObject>
#include <QString>

#include "form/RecordingRules.h"

class QAction;
class QLabel;
class QWidget;

class RecordingControl : public QObject, private RecordingView {
    Q_OBJECT

public:
    // stateLabel: the line whose text says whether judgments are saved. menuOwner: the
    // widget whose context menu gets the entries. answering: whether the observer is
    // answering now; a write failure is not reported then.
    RecordingControl(Recording& recording, QLabel* stateLabel, QWidget* menuOwner, std::function<bool()> answering);

    // Records into the file (its name as the file system's bytes) from now on; a file that
    // cannot be used holds the judgments (RecordingRules::start).
    void start(const std::string& path) { rules_.start(path); }
    void stop() { rules_.stop(); }

    // Shows a write failure still to report, unless the observer is answering.
    void answeringMayHaveEnded() { rules_.answeringMayHaveEnded(); }

    // "結果を記録…": the dialog, then recording into the file chosen. True when the file
    // took over.
    bool askForFile() { return rules_.askForFile(); }

    // Whether the window may close now without losing a judgment (see RecordingRules).
    bool mayCloseWithoutLoss() { return rules_.mayCloseWithoutLoss(); }

    QAction* recordAction() const { return record_; }
    Recording& recording() const { return rules_.recording(); }
    QAction* stopAction() const { return stop_; }

signals:
    // Recording started, stopped or went to another file.
    void fileChanged();

private:
    // RecordingView
    void showRecordingState(const std::string& text, const std::string& toolTip, bool stopOffered) override;
    std::optional<FileAndObserver> askFileAndObserver(const std::string& path, const std::string& observer) override;
    std::string absolutePath(const std::string& path) const override;
    std::string fileNameOf(const std::string& absolutePath) const override;
    void postToWindow(std::function<void()> task) override;
    bool answering() const override { return answering_(); }
    void showError(const std::string& message) override;
    int askAfterError(const std::string& message, const std::vector<std::string>& choices) override;
    void announceFileChanged() override;

    QLabel* label_;
    std::function<bool()> answering_;
    QAction* record_;
    QAction* stop_;
    RecordingRules rules_;
};
