#pragma once
// Recording the judgments from the window, the rules of it for every platform: the result
// grid's menu entries "結果を記録…" and "記録を止める", the line under the grid that says
// where judgments go, the one box that reports a failed write once the observer has stopped
// answering, and the check that nothing is lost when the window closes. The platform shows
// them through RecordingView.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "results/Recording.h"

struct FileAndObserver {
    std::string path; // UTF-8
    std::string observer;
};

class RecordingView {
public:
    // The line under the grid: the text (the platform cuts it to the line's width) and its
    // tool tip; whether "記録を止める" is offered.
    virtual void showRecordingState(const std::string& text, const std::string& toolTip, bool stopOffered) = 0;
    // The dialog for the results file and the observer's name, filled in with these; empty
    // when it was cancelled. It refuses an observer's name the results may not hold itself.
    virtual std::optional<FileAndObserver> askFileAndObserver(const std::string& path, const std::string& observer) = 0;
    // The path made absolute against the folder the program was started in, and its last part.
    virtual std::string absolutePath(const std::string& path) const = 0;
    virtual std::string fileNameOf(const std::string& absolutePath) const = 0;
    // Runs the task on the window's thread once the current event is done; callable from any
    // thread. Nothing runs after the view is gone.
    virtual void postToWindow(std::function<void()> task) = 0;
    // Whether the observer is answering now: the response button has the keyboard focus.
    virtual bool answering() const = 0;
    // The error box, and the same box with these buttons (the first the default, the last
    // the one that cancels: Esc and the box's close choose it); the index of the one chosen,
    // or -1 for a box closed without a choice.
    virtual void showError(const std::string& message) = 0;
    virtual int askAfterError(const std::string& message, const std::vector<std::string>& choices) = 0;
    // Recording started, stopped or went to another file.
    virtual void announceFileChanged() = 0;

protected:
    ~RecordingView() = default;
};

class RecordingRules {
public:
    // idleText: what the line says while nothing is recorded.
    RecordingRules(Recording& recording, RecordingView& view, std::string idleText);

    // Records into the file (its name as UTF-8) from now on, as asked for (--results,
    // "結果を記録…"). A file that cannot be opened, or is no results file, holds the judgments
    // as a failed write does: the line reads 書き込めません, one box reports it once the
    // observer has stopped answering, and closing asks. Only while another file takes the
    // judgments is the refusal raised (EFCreateError, ENotResultsFile) and that file kept.
    void start(const std::string& path);
    void stop();

    // "結果を記録…": the dialog, then recording into the file chosen (start()). True when
    // the file took over.
    bool askForFile();

    // Shows a write failure still to report, unless the observer is answering.
    void answeringMayHaveEnded();

    // Whether the window may close now (閉じる, its mnemonic, the window's close, the
    // application quitting). What is queued is written first; judgments a failed file
    // still holds are tried on the same file again; if that fails too, a box says how many
    // are not written and why, and the experimenter chooses another file, to discard them,
    // or to stay. False: the experimenter chose to stay, and nothing is lost.
    bool mayCloseWithoutLoss();

    // The session is ending (a logout, a shutdown) and no box can be answered: what is
    // queued is written, and judgments a failed file still holds are tried on the same file
    // once more. True when nothing is left unwritten; what is, goes to the recovery file
    // (results/RecoverUnwritten.h).
    bool writtenBeforeTheEnd();

    Recording& recording() const { return recording_; }

private:
    // Opens the file and records into it; raises the refusal and changes nothing then.
    void open(const std::string& path);
    void writeFailed();
    void showState();
    bool writtenOnRetry(std::string& reason);

    Recording& recording_;
    RecordingView& view_;
    std::string idleText_;
    bool writeFailed_ = false;
    bool failureToReport_ = false;
    bool openFailed_ = false; // the failure is the file's refusal to open, not a write
    bool holdReports_ = false; // while the window closes its own box speaks of failed writes
    std::string shownPath_;    // the file's absolute path
};
