#include "form/RecordingRules.h"

#include "form/HandlerErrors.h"
#include "runtime/Exceptions.h"

namespace {

// Follows the failed write's message, which names the file and says why.
const char* const WriteFailedAdvice =
    "。書き込めなかった判断は保持しています。結果の表の右クリックメニュー"
    "「結果を記録…」で、同じファイルか別のファイルに書き出せます";

enum CloseChoice { AnotherFile, Discard, Cancel };

// Written once what is queued has gone to the file.
bool allWritten(Recording& recording)
{
    recording.waitWritten();
    return recording.unwrittenCount() == 0;
}

} // namespace

RecordingRules::RecordingRules(Recording& recording, RecordingView& view, std::string idleText)
    : recording_(recording), view_(view), idleText_(std::move(idleText))
{
    showState();
}

void RecordingRules::start(const std::string& path)
{
    recording_.startFile(path, [this] {
        // On the writer's thread: the window hears of it on its own.
        view_.postToWindow([this] { writeFailed(); });
    });
    // Made absolute once, against the folder the program was started in.
    shownPath_ = view_.absolutePath(path);
    writeFailed_ = false;
    failureToReport_ = false;
    showState();
    view_.announceFileChanged();
}

void RecordingRules::stop()
{
    recording_.stopFile();
    writeFailed_ = false;
    failureToReport_ = false;
    showState();
    view_.announceFileChanged();
}

bool RecordingRules::askForFile()
{
    const auto chosen = view_.askFileAndObserver(recording_.path(), recording_.observer());
    if (!chosen)
        return false;
    recording_.setObserver(chosen->observer);
    bool started = false;
    runReportingErrors(
        [&] {
            start(chosen->path);
            started = true;
        },
        [this](const std::string& message) { view_.showError(message); });
    return started;
}

void RecordingRules::writeFailed()
{
    if (!recording_.recording())
        return;
    writeFailed_ = true;
    failureToReport_ = !holdReports_;
    showState();
    answeringMayHaveEnded();
}

void RecordingRules::answeringMayHaveEnded()
{
    if (!failureToReport_ || view_.answering())
        return;
    failureToReport_ = false;
    // Not inside the event that ended the answering: the box waits for its own turn.
    view_.postToWindow([this] {
        if (!holdReports_)
            view_.showError(recording_.failure() + WriteFailedAdvice);
    });
}

void RecordingRules::showState()
{
    if (!recording_.recording()) {
        view_.showRecordingState(idleText_, std::string(), false);
        return;
    }
    const std::string state = writeFailed_ ? "書き込めません: " : "記録中: ";
    // The whole path however the file was given, and after a failed write, why.
    std::string tip = shownPath_;
    if (writeFailed_)
        tip += '\n' + recording_.failure();
    view_.showRecordingState(state + view_.fileNameOf(shownPath_), tip, true);
}

// The same file once more (the disk may have room again, the stick be back); the reason
// when it cannot even be opened.
bool RecordingRules::writtenOnRetry(std::string& reason)
{
    const bool wasRecording = recording_.recording();
    try {
        start(recording_.path());
    } catch (const Exception& e) {
        reason = e.Message();
        return false;
    }
    if (allWritten(recording_))
        return true;
    // A file stopped after failing stays stopped: only the close tried it again.
    if (!wasRecording)
        stop();
    return false;
}

bool RecordingRules::mayCloseWithoutLoss()
{
    struct ReportsHeld {
        bool& hold;
        explicit ReportsHeld(bool& h) : hold(h) { hold = true; }
        ~ReportsHeld() { hold = false; }
    } held(holdReports_);

    if (allWritten(recording_))
        return true;
    std::string reason;
    if (!recording_.path().empty() && writtenOnRetry(reason))
        return true;
    for (;;) {
        if (reason.empty())
            reason = recording_.failure();
        const std::string message = "判断 " + std::to_string(recording_.unwrittenCount()) +
                                    " 件がファイルに書き込まれていません（" + reason +
                                    "）。別のファイルに記録するか、破棄して終了するかを選んでください";
        const int choice = view_.askAfterError(message, {"別のファイルに記録…", "破棄して終了", "キャンセル"});
        if (choice == Discard)
            return true;
        if (choice != AnotherFile)
            return false; // キャンセル, Esc, the box's close
        reason.clear();
        if (askForFile() && allWritten(recording_))
            return true;
        if (recording_.unwrittenCount() == 0)
            return true;
    }
}
