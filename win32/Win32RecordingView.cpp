/*
 * Windows side of the recording rules: the state line, the save dialog and observer name, error
 * boxes, and a queue of tasks handed from another thread to the window's thread. postToWindow()
 * appends under the mutex and posts postedMessage_; the window answers that message with
 * runPosted(), which drains the queue. The destructor sets gone_ under the same lock, so tasks
 * posted after it are dropped.
 */
#include "win32/Win32RecordingView.h"

#include <commctrl.h>

#include "win32/ErrorBox.h"
#include "win32/ObserverDialog.h"
#include "win32/Utf16.h"

Win32RecordingView::Win32RecordingView(HWND window, UINT postedMessage, Win32Label& stateLine,
                                       std::function<bool()> answering)
    : window_(window), postedMessage_(postedMessage), stateLine_(stateLine), answering_(std::move(answering))
{
}

Win32RecordingView::~Win32RecordingView()
{
    const std::lock_guard lock(mutex_);
    // Under the lock, so a postToWindow on another thread either finished queuing before this or
    // sees gone_ and queues nothing.
    gone_ = true;
    posted_.clear();
}

void Win32RecordingView::showRecordingState(const std::string& text, const std::string& toolTip, bool stopOffered)
{
    stateLine_.SetCaption(text, toolTip);
    // Only stored here; stopOffered() reports it back.
    stopOffered_ = stopOffered;
}

std::optional<FileAndObserver> Win32RecordingView::askFileAndObserver(const std::string& path,
                                                                      const std::string& observer)
{
    std::wstring file = toUtf16(path);
    // The buffer holds the given path as the dialog's starting name and leaves room for a long
    // chosen one: at least 32768 wide characters, or the path plus its terminator if longer.
    file.resize(std::max<std::size_t>(file.size() + 1, 32768), L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    // Pairs of description and pattern; the literal's own final null ends the list with the double
    // null the dialog needs.
    dialog.lpstrFilter = L"CSV (*.csv)\0*.csv\0*.*\0*.*\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrDefExt = L"csv"; // a name without an extension gets .csv
    // No question about an existing file: a results file is appended to.
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    const HWND focus = GetFocus();
    const bool chosen = GetSaveFileNameW(&dialog);
    std::optional<FileAndObserver> result;
    if (chosen) {
        // The dialog writes a null-terminated name into the padded buffer; cut at the first null.
        file.resize(wcslen(file.c_str()));
        // Cancelling the observer dialog gives no result even though a file was chosen.
        if (const auto name = askObserverName(window_, observer))
            result = FileAndObserver{toUtf8(file), *name};
    }
    // The keyboard goes back where it was: mid-series, the response button.
    if (focus != nullptr && IsWindow(focus))
        SetFocus(focus);
    return result;
}

std::string Win32RecordingView::absolutePath(const std::string& path) const
{
    const std::wstring relative = toUtf16(path);
    // Asked with no buffer, the call returns the length needed including the terminator; 0 means
    // failure, and the path is returned as given.
    const DWORD length = GetFullPathNameW(relative.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring absolute(length, L'\0');
    // With a buffer large enough, the call returns the length without the terminator, so the
    // resize drops the trailing null.
    absolute.resize(GetFullPathNameW(relative.c_str(), length, absolute.data(), nullptr));
    return toUtf8(absolute);
}

std::string Win32RecordingView::fileNameOf(const std::string& absolutePath) const
{
    const auto slash = absolutePath.find_last_of("\\/");
    // The part after the last backslash or slash: "C:\data\a.csv" gives "a.csv". A path with
    // neither comes back whole.
    return slash == std::string::npos ? absolutePath : absolutePath.substr(slash + 1);
}

void Win32RecordingView::postToWindow(std::function<void()> task)
{
    {
        const std::lock_guard lock(mutex_);
        if (gone_)
            return;
        posted_.push_back(std::move(task));
    }
    // Posted outside the lock. Each task posts one message, but one runPosted() drains everything,
    // so later messages may find the queue empty and do nothing.
    PostMessageW(window_, postedMessage_, 0, 0);
}

void Win32RecordingView::runPosted()
{
    for (;;) {
        std::function<void()> task;
        {
            const std::lock_guard lock(mutex_);
            if (posted_.empty())
                return;
            // One task is taken under the lock and run outside it. A task may therefore post more
            // tasks, and this loop runs them too.
            task = std::move(posted_.front());
            posted_.pop_front();
        }
        runHandler(task);
    }
}

void Win32RecordingView::showError(const std::string& message)
{
    showErrorBox(message, window_);
}

int Win32RecordingView::askAfterError(const std::string& message, const std::vector<std::string>& choices)
{
    // The last choice is the box's Cancel: its id is IDCANCEL, which Esc and the box's close
    // give, also where the task dialog takes Esc only for a button of that id.
    constexpr int FirstChoice = 100;
    // With three choices the ids are 100, 101 and IDCANCEL, so the last choice is the one Esc or
    // closing the box selects.
    const auto idOf = [&](std::size_t i) { return i + 1 == choices.size() ? IDCANCEL : FirstChoice + static_cast<int>(i); };
    std::vector<std::wstring> texts;
    for (const std::string& choice : choices)
        texts.push_back(toUtf16(choice));
    std::vector<TASKDIALOG_BUTTON> buttons;
    for (std::size_t i = 0; i < texts.size(); ++i)
        buttons.push_back({idOf(i), texts[i].c_str()});
    const std::wstring text = toUtf16(errorBoxText(message));
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = window_;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION; // Esc and the box's close: cancelled
    config.pszWindowTitle = applicationTitle().c_str();
    config.pszMainIcon = TD_ERROR_ICON;
    config.pszContent = text.c_str();
    config.cButtons = static_cast<UINT>(buttons.size());
    config.pButtons = buttons.data();
    // The first choice is the default button.
    config.nDefaultButton = buttons.empty() ? 0 : buttons.front().nButtonID;
    int pressed = IDCANCEL;
    if (FAILED(TaskDialogIndirect(&config, &pressed, nullptr, nullptr)))
        return -1;
    // Maps the pressed id back to its choice's index; an id matching no choice, as with an empty
    // list, gives -1.
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (pressed == idOf(i))
            return static_cast<int>(i);
    return -1;
}
