#include "recording/UnwrittenOnClose.h"

#include <string>

#include <QStringList>

#include "controls/ErrorBox.h"
#include "recording/RecordingControl.h"
#include "runtime/Exceptions.h"

namespace {

enum Choice { AnotherFile, Discard, Cancel };

// Written once what is queued has gone to the file.
bool allWritten(Recording& recording)
{
    recording.waitWritten();
    return recording.unwrittenCount() == 0;
}

// The same file once more (the disk may have room again, the stick be back); the reason
// when it cannot even be opened.
bool writtenOnRetry(RecordingControl& control, std::string& reason)
{
    Recording& recording = control.recording();
    const bool wasRecording = recording.recording();
    try {
        control.start(recording.path());
    } catch (const Exception& e) {
        reason = e.Message();
        return false;
    }
    if (allWritten(recording))
        return true;
    // A file stopped after failing stays stopped: only the close tried it again.
    if (!wasRecording)
        control.stop();
    return false;
}

// While the window closes, the box below speaks of failed writes, not the usual one.
class ReportsHeld {
public:
    explicit ReportsHeld(RecordingControl& control) : control_(control) { control_.holdFailureReports(true); }
    ~ReportsHeld() { control_.holdFailureReports(false); }
    ReportsHeld(const ReportsHeld&) = delete;
    ReportsHeld& operator=(const ReportsHeld&) = delete;

private:
    RecordingControl& control_;
};

} // namespace

bool mayCloseWithoutLoss(RecordingControl& control)
{
    const ReportsHeld held(control);
    Recording& recording = control.recording();
    if (allWritten(recording))
        return true;
    std::string reason;
    if (!recording.path().empty() && writtenOnRetry(control, reason))
        return true;
    for (;;) {
        if (reason.empty())
            reason = recording.failure();
        const std::string message = "判断 " + std::to_string(recording.unwrittenCount()) +
                                    " 件がファイルに書き込まれていません（" + reason +
                                    "）。別のファイルに記録するか、破棄して終了するかを選んでください";
        const int choice = askAfterError(message, {QStringLiteral("別のファイルに記録…"), QStringLiteral("破棄して終了"),
                                                   QStringLiteral("キャンセル")});
        if (choice == Discard)
            return true;
        if (choice != AnotherFile)
            return false; // キャンセル, Esc, the box's close
        reason.clear();
        if (control.askForFile() && allWritten(recording))
            return true;
        if (recording.unwrittenCount() == 0)
            return true;
    }
}
