/*
 * Builds the experiment's main Win32 window from the form's layout tables and joins its controls
 * to the TForm1 behaviour, the recording rules and view, and the analysis control. The constructor
 * creates the window, places every control, fits it to the monitor, then builds TForm1 over the
 * controls and binds their events. run drives the message loop, where preTranslate and keyDown
 * pass keys through the form's keyDecision before Windows sees them. handle answers the window's
 * own messages, including posted tasks, after-repaint tasks and the end of the session. Each call
 * into the behaviour goes through runHandler, so its errors end in an error box.
 */
#include "win32/Form1Window.h"

#include <algorithm>
#include <utility>

#include <imm.h>
#include <sstream>

#include "form/FocusOrder.h"
#include "form/Form1Layout.h"
#include "form/WindowFit.h"
#include "results/RecoverUnwritten.h"
#include "win32/ErrorBox.h"
#include "win32/OwnerProcedure.h"
#include "win32/PlacedControl.h"
#include "win32/KeypadKeys.h"
#include "win32/StartingConsole.h"
#include "win32/Utf16.h"
#include "win32/Win32AnalysisControl.h"
#include "win32/Win32Button.h"
#include "win32/Win32Edit.h"
#include "win32/Win32Grid.h"
#include "win32/Win32Label.h"
#include "win32/Win32Picture.h"
#include "win32/Win32RadioGroup.h"
#include "win32/Win32RecordingView.h"
#include "win32/Win32SpinEdit.h"

namespace {

constexpr const wchar_t* ClassName = L"MullerLyerForm1";
// Private messages: one for the after-repaint tasks, and one for the tasks the recording view
// posts to this window's thread.
constexpr UINT AfterRepaintMessage = WM_APP + 1;
constexpr UINT PostedTaskMessage = WM_APP + 2;
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// Bit 30 of a key message's lParam is set when the key was already down, that is, on an
// auto-repeat.
constexpr LPARAM PreviousKeyDown = LPARAM(1) << 30;
// Bit 29 of a key message's lParam is the context code, which is set while Alt is held.
constexpr LPARAM AltDown = LPARAM(1) << 29;

bool pressed(int key)
{
    // The high bit of GetKeyState's SHORT, read as a negative value, means the key was down when
    // the current message was posted.
    return GetKeyState(key) < 0;
}

} // namespace

Form1Window::Form1Window(const StartOptions& options) : options_(options)
{
    registerWindowClass(ClassName, true);
    const WindowLayout& layout = form1Window();
    window_ = CreateWindowExW(0, ClassName, toUtf16(layout.caption).c_str(), Style, layout.left, layout.top,
                              layout.clientWidth, layout.clientHeight, nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    // This object is stored in the window's user data before the forwarding procedure is
    // installed, so the procedure can find the object from its first message on.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Form1Window::procedure));
    setErrorBoxOwner(window_);
    // fitToScreen reads dpi_ for the frame size, so dpi_ is set before it runs.
    dpi_ = static_cast<int>(GetDpiForWindow(window_));
    build();
    fitToScreen(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY));
    // It starts from BitBtn1's focus window; afterMessage moves it with each focus change inside
    // this window, and close gives it back when closing is refused.
    focusBeforeClosing_ = FocusBeforeClosing<HWND>(byName_.at("BitBtn1")->focusWindow());

    // TForm1 receives the typed control pointers and this window as its FormHost, whose
    // AfterRepaint is defined below.
    form_ = std::make_unique<TForm1>(controlsForTheBehaviour(), static_cast<FormHost&>(*this));
    bindEvents();
    form_->recording().setObserver(options_.observer);
    auto* button2 = control<Win32Button>("Button2");
    Win32Label* stateLine = nullptr;
    // Label32 must be in the layout, because stateLine is used below without a check.
    for (const auto& label : labels_)
        if (std::string_view(label->layout().name) == "Label32")
            stateLine = label.get();
    // The view treats the response button as focused by comparing GetFocus with Button2's focus
    // window each time it asks.
    recordingView_ = std::make_unique<Win32RecordingView>(window_, PostedTaskMessage, *stateLine, [button2] {
        return GetFocus() == button2->focusWindow();
    });
    recordingRules_ = std::make_unique<RecordingRules>(form_->recording(), *recordingView_, stateLine->layout().text);
    auto* grid = control<Win32Grid>("StringGrid1");
    grid->menuEntries.push_back({"結果を記録…", nullptr, [this] { recordingRules_->askForFile(); }, nullptr});
    grid->menuEntries.push_back(
        {"記録を止める", [this] { return recordingView_->stopOffered(); }, [this] { recordingRules_->stop(); }, nullptr});
    analysis_ = std::make_unique<Win32AnalysisControl>(form_->recording(), window_,
                                                       [this] { return picturesAndResponseButton(); });
    grid->menuEntries.push_back({"集計とグラフ…", nullptr, [this] { analysis_->open(); }, nullptr});
    grid->menuEntries.push_back({"上段の 8 と 2 でも答える", nullptr,
                                 [this] {
                                     // Switches between the keypad alone and the keypad together
                                     // with the top row's 8 and 2; setAnswerKeys also rewrites the
                                     // instruction labels.
                                     setAnswerKeys(form_->answerKeys() == AnswerKeys::Keypad ? AnswerKeys::KeypadAndTopRow
                                                                                              : AnswerKeys::Keypad);
                                 },
                                 [this] { return form_->answerKeys() == AnswerKeys::KeypadAndTopRow; }});
    // Runs after the menu entries exist, with the keys given in the start options.
    setAnswerKeys(options_.answerKeys);
    recordingView_->onFileChanged = [this] { analysis_->sourcesChanged(); };
    form_->OnJudgmentsRecorded = [this] { analysis_->followRun(); };
    // FormCreate runs last, once every event, observer and menu entry is bound.
    runHandler([this] { form_->FormCreate(form_.get()); });
}

Form1Window::~Form1Window()
{
    // The writer's thread reports nothing more to a window that is going.
    if (form_)
        form_->recording().waitWritten();
    // The analysis control, the rules and the view go before the window they post to is destroyed.
    analysis_.reset();
    recordingRules_.reset();
    recordingView_.reset();
    // Error boxes raised after this fall back to the active window.
    setErrorBoxOwner(nullptr);
    if (window_ != nullptr && IsWindow(window_)) {
        // The user data is cleared before DestroyWindow, so the messages it sends no longer find
        // this object.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void Form1Window::build()
{
    // Labels are kept apart and painted by the window itself in WM_PAINT. Every other kind becomes
    // a PlacedControl, recorded in placed_ in layout order and in byName_ under its name.
    for (const ControlLayout& layout : form1Controls()) {
        std::unique_ptr<PlacedControl> made;
        switch (layout.kind) {
        case ControlKind::Label: labels_.push_back(std::make_unique<Win32Label>(window_, layout)); continue;
        case ControlKind::Picture: made = std::make_unique<Win32Picture>(window_); break;
        case ControlKind::CloseButton:
        case ControlKind::Button: {
            auto button = std::make_unique<Win32Button>(window_, layout);
            buttons_.push_back(button.get());
            made = std::move(button);
            break;
        }
        case ControlKind::Edit: made = std::make_unique<Win32Edit>(window_, layout); break;
        case ControlKind::RadioGroup: made = std::make_unique<Win32RadioGroup>(window_, layout); break;
        case ControlKind::SpinEdit: made = std::make_unique<Win32SpinEdit>(window_, layout); break;
        case ControlKind::Grid: made = std::make_unique<Win32Grid>(window_); break;
        }
        // placed_'s order decides the z-order below and the order in which controls are offered
        // each message.
        placed_.emplace_back(&layout, made.get());
        byName_[layout.name] = made.get();
        controls_.push_back(std::move(made));
    }
    // A later control lies above an earlier one (the grid above the two boxes it covers), and
    // each paints only where no control above it lies.
    for (const auto& [layout, placed] : placed_)
        for (HWND window : placed->windows()) {
            // WS_CLIPSIBLINGS, together with moving each window to HWND_TOP in layout order,
            // leaves the last control in the layout on top.
            SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_CLIPSIBLINGS);
            SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    // byName_.at throws std::out_of_range if a tab-order name has no control.
    for (const char* name : form1TabOrder())
        tabStops_.push_back(byName_.at(name));
    // The keys of a control that takes no text go to it as they are, never through a
    // Japanese input method left on (where they would all be VK_PROCESSKEY).
    ImmAssociateContextEx(window_, nullptr, 0);
    for (const auto& [layout, placed] : placed_)
        if (dynamic_cast<Win32Edit*>(placed) == nullptr && dynamic_cast<Win32Grid*>(placed) == nullptr)
            for (HWND window : placed->windows())
                ImmAssociateContextEx(window, nullptr, 0);
    // Buttons pass their key downs to keyDown with the current focus, just as key messages
    // reaching the loop do.
    for (Win32Button* button : buttons_)
        button->OnKeyDown = [this](WPARAM key, LPARAM flags) { return keyDown(GetFocus(), key, flags); };
}

Form1Controls Form1Window::controlsForTheBehaviour() const
{
    // Every pointer starts null and is then filled by name, so the layout must hold each name used
    // here.
    Form1Controls c{};
    c.Image1 = control<Win32Picture>("Image1");
    c.Image2 = control<Win32Picture>("Image2");
    c.BitBtn1 = control<Win32Button>("BitBtn1");
    c.Button1 = control<Win32Button>("Button1");
    c.Edit1 = control<Win32Edit>("Edit1");
    c.Edit2 = control<Win32Edit>("Edit2");
    c.Edit5 = control<Win32Edit>("Edit5");
    c.Edit6 = control<Win32Edit>("Edit6");
    c.Edit7 = control<Win32Edit>("Edit7");
    c.Edit8 = control<Win32Edit>("Edit8");
    c.Edit9 = control<Win32Edit>("Edit9");
    c.Edit10 = control<Win32Edit>("Edit10");
    c.Edit11 = control<Win32Edit>("Edit11");
    c.RadioGroup1 = control<Win32RadioGroup>("RadioGroup1");
    c.Edit12 = control<Win32Edit>("Edit12");
    c.Button2 = control<Win32Button>("Button2");
    c.SpinEdit1 = control<Win32SpinEdit>("SpinEdit1");
    c.SpinEdit2 = control<Win32SpinEdit>("SpinEdit2");
    c.Button3 = control<Win32Button>("Button3");
    c.Edit3 = control<Win32Edit>("Edit3");
    c.Button4 = control<Win32Button>("Button4");
    c.Button5 = control<Win32Button>("Button5");
    c.StringGrid1 = control<Win32Grid>("StringGrid1");
    return c;
}

void Form1Window::bindEvents()
{
    TForm1& f = *form_;
    // BitBtn1 closes through close(), which asks the recording rules first; it does not go through
    // TForm1.
    control<Win32Button>("BitBtn1")->OnClick = [this] { close(); };
    control<Win32Button>("Button1")->OnClick = [&f] { f.Button1Click(f.Button1); };
    // A change in Edit6 runs the same handler as Button1, with Edit6 passed as the sender.
    control<Win32Edit>("Edit6")->OnChange = [&f] { f.Button1Click(f.Edit6); };
    control<Win32RadioGroup>("RadioGroup1")->OnClick = [&f] { f.RadioGroup1Click(f.RadioGroup1); };
    control<Win32SpinEdit>("SpinEdit1")->OnChange = [&f] { f.SpinEdit1Change(f.SpinEdit1); };
    control<Win32SpinEdit>("SpinEdit2")->OnChange = [&f] { f.SpinEdit2Change(f.SpinEdit2); };
    control<Win32Button>("Button2")->OnClick = [&f] { f.Button2Click(f.Button2); };
    control<Win32Button>("Button3")->OnClick = [&f] { f.Button3Click(f.Button3); };
    control<Win32Button>("Button4")->OnClick = [&f] { f.Button4Click(f.Button4); };
    control<Win32Button>("Button5")->OnClick = [&f] { f.Button5Click(f.Button5); };
}

void Form1Window::fitToScreen(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // The frame is measured from an empty client rectangle, so its left and top come out negative:
    // for example, {-8, -31, 8, 8} gives a frame 16 by 39 with offsets 8 and 31.
    GetMonitorInfoW(monitor, &info);
    // The frame is drawn at the monitor's dpi whatever the scale of the layout inside it.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, Style, FALSE, 0, static_cast<UINT>(dpi_));
    const FrameSize frameSize{frame.right - frame.left, frame.bottom - frame.top, -frame.left, -frame.top};
    const FrameSize counted = countedFrame(frameSize, dpi_);
    const ScreenArea workArea{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
    // fitWindow picks the layout dpi and the arrangement that fit the work area; every placed
    // control and label then takes its layout for that arrangement by name.
    const WindowFit fit = fitWindow(workArea, dpi_, counted);
    layoutDpi_ = fit.dpi;
    arrangement_ = fit.arrangement;
    for (auto& [layout, placed] : placed_)
        layout = &form1Control(layout->name, arrangement_);
    for (const auto& label : labels_)
        label->setLayout(form1Control(label->layout().name, arrangement_));
    // The window's frame lies inside the frame counted for it.
    SetWindowPos(window_, nullptr, fit.client.left - counted.left, fit.client.top - counted.top,
                 fit.client.width() + frameSize.width, fit.client.height() + frameSize.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Placement comes last, after the layouts and the window size have changed.
    placeAll();
}

void Form1Window::placeAll()
{
    // A control's font height of 0 means the window's font; fonts_ supplies one font for each
    // height and dpi.
    const int windowFont = form1Window().fontHeight;
    for (const auto& [layout, placed] : placed_)
        placed->place(scaledRect(*layout, layoutDpi_), layoutDpi_,
                      fonts_.at(layout->fontHeight ? layout->fontHeight : windowFont, layoutDpi_));
    // The erase flag is TRUE so that the labels, which only the window paints, are redrawn at
    // their new places.
    InvalidateRect(window_, nullptr, TRUE);
}

void Form1Window::paintLabels()
{
    PAINTSTRUCT paintStruct;
    // Labels have no windows of their own and are drawn onto the form's DC here.
    HDC dc = BeginPaint(window_, &paintStruct);
    const int windowFont = form1Window().fontHeight;
    for (const auto& label : labels_) {
        const int height = label->layout().fontHeight ? label->layout().fontHeight : windowFont;
        label->paint(dc, layoutDpi_, fonts_.at(height, layoutDpi_));
    }
    EndPaint(window_, &paintStruct);
}

int Form1Window::run()
{
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    // Focus moves to the first usable tab stop only if neither a control nor the window itself
    // already holds it.
    if (controlOwning(GetFocus()) == nullptr && GetFocus() != window_)
        moveFocus(true);
    UpdateWindow(window_);
    // A results file that cannot be opened is reported once the window is up.
    if (options_.resultsPath)
        recordingView_->postToWindow([this] { recordingRules_->start(*options_.resultsPath); });

    MSG message;
    // GetMessageW returns 0 on WM_QUIT, whose wParam is the status given to PostQuitMessage, and
    // -1 on error; either one ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A message that preTranslate takes is neither translated nor dispatched, so its key never
        // produces a WM_CHAR.
        if (preTranslate(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
        // Runs after every dispatched message, so a focus change is noticed whatever caused it.
        afterMessage();
    }
    return static_cast<int>(message.wParam);
}

void Form1Window::afterMessage()
{
    const HWND focus = GetFocus();
    if (focus != lastFocus_) {
        lastFocus_ = focus;
        // A focus outside this window, such as a box or another window, is not recorded for close
        // to give back; the answering check is still triggered.
        if (focus == window_ || IsChild(window_, focus))
            focusBeforeClosing_.moved(focus);
        answeringMayHaveEnded_ = true;
    }
    // The focus leaving the response button ends the observer's answering. A click moves the
    // focus on the button's press: a box now would take the release, and the click (閉じる
    // among them) would be lost; it waits until the button is up and the click is done.
    const bool mouseDown = GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0;
    // The flag stays set while any mouse button is down, so the check runs on the first message
    // after every button is up.
    if (recordingRules_ && answeringMayHaveEnded_ && !mouseDown) {
        answeringMayHaveEnded_ = false;
        runHandler([this] { recordingRules_->answeringMayHaveEnded(); });
    }
}

PlacedControl* Form1Window::controlOwning(HWND window) const
{
    // Searches placed_ in creation order; labels own no windows, so a focus never maps to a label.
    if (window == nullptr)
        return nullptr;
    for (const auto& [layout, placed] : placed_)
        if (placed->owns(window))
            return placed;
    return nullptr;
}

void Form1Window::moveFocus(bool forward)
{
    const auto at = std::find(tabStops_.begin(), tabStops_.end(), controlOwning(GetFocus()));
    // from is -1 when no tab stop holds the focus.
    const int from = at == tabStops_.end() ? -1 : static_cast<int>(at - tabStops_.begin());
    // A stop counts only if its window is enabled and visible; next is negative when no stop
    // qualifies, and the focus then stays where it is.
    const int next = nextFocusStop(from, forward, static_cast<int>(tabStops_.size()), [this](int i) {
        const HWND window = tabStops_[static_cast<std::size_t>(i)]->focusWindow();
        return IsWindowEnabled(window) && IsWindowVisible(window);
    });
    if (next < 0)
        return;
    const HWND window = tabStops_[static_cast<std::size_t>(next)]->focusWindow();
    SetFocus(window);
    // A text box entered with Tab has its whole text selected, ready to be typed over.
    wchar_t className[16] = {};
    // At most 16 characters of the class name are read; "EDIT" fits, and the comparison ignores
    // case.
    GetClassNameW(window, className, 16);
    if (lstrcmpiW(className, L"EDIT") == 0)
        SendMessageW(window, EM_SETSEL, 0, -1);
}

void Form1Window::pressMnemonic(char letter)
{
    // The first enabled button in creation order with that mnemonic is pressed; a button whose
    // mnemonic is 0 is never pressed.
    for (Win32Button* button : buttons_)
        if (button->mnemonic() != 0 && button->mnemonic() == letter && button->Enabled()) {
            button->press();
            return;
        }
}

bool Form1Window::preTranslate(const MSG& message)
{
    // Messages for other top-level windows, such as an error box or a dialog, pass through
    // unchanged.
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd))
        return false; // another window's: a box or a dialog
    // Key downs are decided here, before TranslateMessage, so a key that is taken never yields a
    // character; a key that is not taken reaches its control as usual.
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN)
        return keyDown(GetFocus(), message.wParam, message.lParam);
    // Alt or F10 let go after a press that nothing else used is what enters menu mode.
    if (message.message == WM_SYSKEYUP && (message.wParam == VK_MENU || message.wParam == VK_F10))
        return true;
    // A spin box receives only the characters that Win32SpinEdit::takesCharacter accepts; any
    // other character beeps and is dropped.
    if (message.message == WM_CHAR) {
        auto* spin = dynamic_cast<Win32SpinEdit*>(controlOwning(message.hwnd));
        if (spin != nullptr && !Win32SpinEdit::takesCharacter(static_cast<wchar_t>(message.wParam))) {
            MessageBeep(MB_OK);
            return true;
        }
    }
    return false;
}

FocusedControl Form1Window::focusedKind(PlacedControl* owner) const
{
    // A focus owned by no control, including the window itself, counts as the window.
    if (owner == nullptr)
        return FocusedControl::Window;
    // Button2 is tested before the general button test so that the response button gets its own
    // kind; anything left over, edits included, is a text box.
    if (owner == byName_.at("Button2"))
        return FocusedControl::ResponseButton;
    if (dynamic_cast<Win32Button*>(owner) != nullptr)
        return FocusedControl::Button;
    if (dynamic_cast<Win32RadioGroup*>(owner) != nullptr)
        return FocusedControl::RadioGroup;
    if (dynamic_cast<Win32SpinEdit*>(owner) != nullptr)
        return FocusedControl::SpinEdit;
    if (dynamic_cast<Win32Grid*>(owner) != nullptr)
        return FocusedControl::Grid;
    return FocusedControl::TextBox;
}

bool Form1Window::keyDown(HWND focus, WPARAM key, LPARAM flags)
{
    PlacedControl* owner = controlOwning(focus);
    KeyStroke stroke;
    stroke.key = static_cast<std::uint16_t>(key);
    stroke.keypad = isKeypadKey(key, flags);
    stroke.shift = pressed(VK_SHIFT);
    stroke.control = pressed(VK_CONTROL);
    // Alt comes from the key message's own context bit rather than from GetKeyState.
    stroke.alt = (flags & AltDown) != 0;

    // TForm1 decides every key from the focused kind and the stroke; only Native falls through to
    // the arrow handling below and then to Windows.
    const KeyDecision decision = form_->keyDecision(focusedKind(owner), stroke);
    switch (decision.action) {
    case KeyAction::Native:
        break;
    case KeyAction::Nothing:
        return true;
    case KeyAction::AnswerLonger:
    case KeyAction::AnswerShorter: {
        // The behaviour receives both the keypad and top-row answers as keypad 8 or 2.
        std::uint16_t code = decision.action == KeyAction::AnswerLonger ? VK_NUMPAD8 : VK_NUMPAD2;
        // The repeat bit lets the behaviour tell a held key from a new press.
        const bool autoRepeat = (flags & PreviousKeyDown) != 0;
        runHandler([&] { form_->Button2KeyDown(form_->Button2, code, autoRepeat); });
        return true;
    }
    case KeyAction::FocusNext:
    case KeyAction::FocusPrevious:
        moveFocus(decision.action == KeyAction::FocusNext);
        return true;
    case KeyAction::Press:
        // Press on a focus that is not a button does nothing, but the key is still consumed.
        if (auto* button = dynamic_cast<Win32Button*>(owner))
            button->press();
        return true;
    case KeyAction::Mnemonic:
        pressMnemonic(decision.letter);
        return true;
    case KeyAction::Close:
        close();
        return true;
    }
    // The figure kinds' and the spin boxes' own arrows, which their Windows controls lack.
    if (auto* radio = dynamic_cast<Win32RadioGroup*>(owner);
        radio != nullptr && (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN)) {
        // Right and down step forward; left and up step back.
        radio->step(key == VK_RIGHT || key == VK_DOWN);
        return true;
    }
    if (auto* spin = dynamic_cast<Win32SpinEdit*>(owner); spin != nullptr && (key == VK_UP || key == VK_DOWN)) {
        // Up adds one and down subtracts one.
        spin->step(key == VK_UP ? +1 : -1);
        return true;
    }
    // Returning false lets the message be translated and dispatched as usual.
    return false;
}

void Form1Window::setAnswerKeys(AnswerKeys keys)
{
    form_->setAnswerKeys(keys);
    // The i-th instruction line becomes the caption of the i-th label named below.
    const auto lines = instructionLines(keys);
    const char* const names[] = {"Label7", "Label29", "Label36", "Label31"};
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (const auto& label : labels_)
            if (std::string_view(label->layout().name) == names[i])
                label->SetCaption(lines[i], "");
}

// The screen rectangles of both pictures and the response button; they are read on each call, so
// they follow any move of the window.
std::vector<RECT> Form1Window::picturesAndResponseButton() const
{
    std::vector<RECT> rects;
    for (const char* name : {"Image1", "Image2", "Button2"})
        for (HWND window : byName_.at(name)->windows()) {
            RECT r;
            GetWindowRect(window, &r);
            rects.push_back(r);
        }
    return rects;
}

void Form1Window::close()
{
    const HWND focus = GetFocus();
    bool mayClose = true;
    // mayClose stays true if mayCloseWithoutLoss throws, because runHandler only shows the error,
    // so the window then closes.
    runHandler([&] { mayClose = recordingRules_->mayCloseWithoutLoss(); });
    if (mayClose) {
        DestroyWindow(window_);
        return;
    }
    // The window is active again once the box is gone, perhaps only later: the focus given
    // back here is also the one its activation restores.
    const HWND before = focusBeforeClosing_.giveBack(focus);
    if (before != nullptr && IsWindow(before) && IsWindowEnabled(before) && IsWindowVisible(before)) {
        SetFocus(before);
        // Recorded as the focus that WM_ACTIVATE restores, so reactivation after the box lands on
        // the same control.
        focusBeforeDeactivation_ = before;
    }
}

void Form1Window::sessionEnding()
{
    // With no unwritten judgments, or no rules yet, nothing holds the end of the session.
    if (!recordingRules_ || form_->recording().unwrittenCount() == 0)
        return;
    // Windows shows why the end waits while the file is written and tried again.
    ShutdownBlockReasonCreate(window_, L"結果ファイルに書き込まれていない判断を保存しています");
    // sessionHeld_ lets releaseSessionEnd destroy the block reason only when one was created.
    sessionHeld_ = true;
    bool written = false;
    runHandler([&] { written = recordingRules_->writtenBeforeTheEnd(); });
    // If the write still fails, the reason stays until WM_ENDSESSION arrives.
    if (written)
        releaseSessionEnd();
}

void Form1Window::sessionEnded()
{
    // No box can be answered now: what is unwritten goes to the recovery file before this
    // returns, after which the process may be ended at any moment.
    std::ostringstream said;
    // recoverUnwritten's status becomes the WM_QUIT code below and, through the message loop,
    // run's return value; it stays 0 if recoverUnwritten throws.
    int status = 0;
    runHandler([&] { status = recoverUnwritten(form_->recording(), said); });
    // Only a non-empty report is sent to the console.
    if (!said.str().empty())
        tellConsole(said.str(), true);
    releaseSessionEnd();
    PostQuitMessage(status);
}

void Form1Window::releaseSessionEnd()
{
    if (sessionHeld_)
        ShutdownBlockReasonDestroy(window_);
    sessionHeld_ = false;
}

void Form1Window::AfterRepaint(std::function<void()> task)
{
    // Only the first task of a batch posts the message; later tasks join the list until the
    // handler takes all of them, so one message runs them all.
    if (afterRepaint_.empty())
        PostMessageW(window_, AfterRepaintMessage, 0, 0);
    afterRepaint_.push_back(std::move(task));
}

LRESULT Form1Window::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        // Labels are painted here; controls with windows paint themselves.
        paintLabels();
        return 0;
    case WM_COMMAND:
        // lParam is 0 for a menu or accelerator command; a control's notification is offered to
        // the placed controls, and the first that claims it ends the search.
        if (lParam != 0) {
            const auto from = reinterpret_cast<HWND>(lParam);
            for (const auto& [layout, placed] : placed_)
                if (placed->command(from, HIWORD(wParam)))
                    return 0;
        }
        break;
    case WM_NOTIFY: {
        // The first control whose notify claims the message supplies the result.
        LRESULT result = 0;
        for (const auto& [layout, placed] : placed_)
            if (placed->notify(*reinterpret_cast<const NMHDR*>(lParam), result))
                return result;
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // The first control that returns a brush for the child colours it; otherwise
        // DefWindowProcW's colours apply.
        for (const auto& [layout, placed] : placed_)
            if (HBRUSH brush = placed->colours(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_ACTIVATE:
        // Windows gives the focus to the window itself when it is activated again: the
        // control that had it (mid-series the response button) takes it back.
        if (LOWORD(wParam) == WA_INACTIVE) {
            // Recorded on deactivation and given back when the window is activated again.
            focusBeforeDeactivation_ = GetFocus();
        } else if (focusBeforeDeactivation_ != nullptr && IsWindow(focusBeforeDeactivation_) &&
                   IsWindowEnabled(focusBeforeDeactivation_)) {
            SetFocus(focusBeforeDeactivation_);
            // Returning 0 instead of calling DefWindowProcW keeps Windows from then giving the
            // focus to the window itself.
            return 0;
        }
        break;
    // Windows uses the low four bits of wParam for itself, hence the mask in the test.
    case WM_SYSCOMMAND:
        // The window has no menu bar: Alt or F10 alone (no character) and Alt with a letter
        // that is no mnemonic would only put it into menu mode, where the next answer is
        // lost. Alt+Space still opens the window menu.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam != ' ')
            return 0;
        break;
    case WM_DPICHANGED:
        // Moved to a monitor of another scale: fitted again into that monitor's work area.
        dpi_ = HIWORD(wParam);
        // lParam holds the rectangle Windows suggests; the window is fitted again to the work area
        // of the monitor nearest it.
        fitToScreen(MonitorFromRect(reinterpret_cast<const RECT*>(lParam), MONITOR_DEFAULTTONEAREST));
        return 0;
    case WM_CLOSE:
        close();
        return 0;
    case WM_QUERYENDSESSION:
        sessionEnding();
        // TRUE lets the end proceed; sessionEnding only delays it with a block reason while it
        // writes.
        return TRUE;
    case WM_ENDSESSION:
        // wParam is zero when the end was cancelled: the block reason is released and the program
        // goes on.
        if (wParam)
            sessionEnded();
        else
            releaseSessionEnd();
        return 0;
    case WM_DESTROY:
        // A normal close ends the message loop with status 0.
        PostQuitMessage(0);
        return 0;
    case AfterRepaintMessage: {
        // The answer's repaint first, so that waking the writer is not part of it.
        RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        // The list is taken out before any task runs, so a task that calls AfterRepaint starts a
        // new batch with a message of its own.
        const auto tasks = std::exchange(afterRepaint_, {});
        for (const auto& task : tasks)
            runHandler(task);
        return 0;
    }
    case PostedTaskMessage:
        // While the window is being destroyed the view is already gone, and posted tasks are
        // dropped.
        if (recordingView_)
            recordingView_->runPosted();
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Form1Window::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Installed in the constructor; forwardToOwner passes each message on to handle.
    return forwardToOwner(window, message, wParam, lParam, &Form1Window::handle);
}
