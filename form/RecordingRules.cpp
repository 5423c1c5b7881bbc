#include "form/RecordingRules.h"

#include "form/HandlerErrors.h"
#include "runtime/Exceptions.h"

namespace {

// Follows the failed write's message, which names the file and says why.
const char* const WriteFailedAdvice =
    "。書き込めなかった判断は保持しています。結果の表の右クリックメニュー"
    "「結果を記録…」で、同じファイルか別のファイルに書き出せます";

// Follows the refusal of a file asked for, which names the file and says why.
const char* const OpenFailedAdvice =
    "。判断は記録できるまで保持します。結果の表の右クリックメニュー"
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
    try {
        open(path);
    } catch (const Exception& e) {
        // A file that takes the judgments stays in use.
        if (recording_.recording() && recording_.failure().empty())
            throw;
        recording_.holdFor(path, e.Message());
        shownPath_ = view_.absolutePath(path);
        openFailed_ = true;
        writeFailed_ = true;
        failureToReport_ = !holdReports_;
        showState();
        view_.announceFileChanged();
        answeringMayHaveEnded();
    }
}

void RecordingRules::open(const std::string& path)
{
    recording_.startFile(path, [this] {
        // On the writer's thread: the window hears of it on its own.
        view_.postToWindow([this] { writeFailed(); });
    });
    // Made absolute once, against the folder the program was started in.
    shownPath_ = view_.absolutePath(path);
    writeFailed_ = false;
    openFailed_ = false;
    failureToReport_ = false;
    showState();
    view_.announceFileChanged();
}

void RecordingRules::stop()
{
    recording_.stopFile();
    writeFailed_ = false;
    openFailed_ = false;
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
            started = recording_.recording();
        },
        [this](const std::string& message) { view_.showError(message); });
    return started;
}

void RecordingRules::writeFailed()
{
    // Known already: the retry at the close (or the session's end) waited for this failure
    // and spoke of it itself.
    if (!recording_.recording() || writeFailed_)
        return;
    writeFailed_ = true;
    openFailed_ = false;
    failureToReport_ = !holdReports_;
    showState();
    answeringMayHaveEnded();
}

void RecordingRules::answeringMayHaveEnded()
{
    if (!failureToReport_ || view_.answering())
        return;
    // Not inside the event that ended the answering: the box waits for its own turn, and
    // comes only if by then nothing else has spoken of the failure (the closing box) and
    // the observer has not gone back to answering.
    view_.postToWindow([this] {
        if (!failureToReport_ || holdReports_ || !writeFailed_ || view_.answering())
            return;
        failureToReport_ = false;
        view_.showError(recording_.failure() + (openFailed_ ? OpenFailedAdvice : WriteFailedAdvice));
    });
}

void RecordingRules::showState()
{
    if (!recording_.recording() && !recording_.holding()) {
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
    const bool wasRecording = recording_.recording() || recording_.holding();
    try {
        open(recording_.path());
    } catch (const Exception& e) {
        reason = e.Message();
        return false;
    }
    if (allWritten(recording_))
        return true;
    // A file stopped after failing stays stopped: only the close tried it again.
    if (!wasRecording) {
        stop();
    } else {
        writeFailed_ = true;
        showState();
    }
    return false;
}

namespace {

// While the window closes, its own box (or none) speaks of failed writes.
struct ReportsHeld {
    bool& hold;
    explicit ReportsHeld(bool& h) : hold(h) { hold = true; }
    ~ReportsHeld() { hold = false; }
};

} // namespace

bool RecordingRules::writtenBeforeTheEnd()
{
    const ReportsHeld held(holdReports_);
    if (allWritten(recording_))
        return true;
    std::string reason;
    return !recording_.path().empty() && writtenOnRetry(reason);
}

bool RecordingRules::mayCloseWithoutLoss()
{
    const ReportsHeld held(holdReports_);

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
        // This box speaks of the failure: none follows once the observer stops answering.
        failureToReport_ = false;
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
