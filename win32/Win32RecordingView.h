#pragma once
// The recording rules shown on Windows: the state line, the results file chosen with the
// system's file dialog (an existing file is appended to, so nothing asks about replacing
// it) and the observer's name in a small dialog, the boxes, and the tasks the writer's
// thread hands to the window.
#include <deque>
#include <functional>
#include <mutex>

#include "form/RecordingRules.h"
#include "win32/Win32Grid.h"
#include "win32/Win32Label.h"

class Win32RecordingView : public RecordingView {
public:
    // postedMessage: the message the window answers with runPosted().
    Win32RecordingView(HWND window, UINT postedMessage, Win32Label& stateLine, std::function<bool()> answering);
    ~Win32RecordingView();

    void showRecordingState(const std::string& text, const std::string& toolTip, bool stopOffered) override;
    std::optional<FileAndObserver> askFileAndObserver(const std::string& path, const std::string& observer) override;
    std::string absolutePath(const std::string& path) const override;
    std::string fileNameOf(const std::string& absolutePath) const override;
    void postToWindow(std::function<void()> task) override;
    bool answering() const override { return answering_(); }
    void showError(const std::string& message) override;
    int askAfterError(const std::string& message, const std::vector<std::string>& choices) override;
    void announceFileChanged() override
    {
        if (onFileChanged)
            onFileChanged();
    }
    // Recording started, stopped or went to another file (the analysis window reads again).
    std::function<void()> onFileChanged;

    // The tasks posted so far, each inside runHandler.
    void runPosted();
    bool stopOffered() const { return stopOffered_; }

private:
    HWND window_;
    UINT postedMessage_;
    Win32Label& stateLine_;
    std::function<bool()> answering_;
    bool stopOffered_ = false;
    std::mutex mutex_;
    std::deque<std::function<void()>> posted_;
    bool gone_ = false;
};
