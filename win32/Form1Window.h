#pragma once
// The experiment window on Windows: built from the layout table, its controls handed to the
// window's behaviour (TForm1), Windows' messages mapped to TForm1's handlers, each inside
// runHandler, and the keyboard handled in the message loop as the window's rules say.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "form/CommandLine.h"
#include "form/FocusBeforeClosing.h"
#include "form/RecordingRules.h"
#include "form/TForm1.h"
#include "win32/PlacedControl.h"
#include "win32/WindowFonts.h"

class Win32AnalysisControl;
class Win32Button;
class Win32Grid;
class Win32Label;
class Win32RadioGroup;
class Win32RecordingView;
class Win32SpinEdit;

class Form1Window : private FormHost {
public:
    explicit Form1Window(const StartOptions& options);
    ~Form1Window();
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    // Shows the window and runs the message loop until it is closed.
    int run();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void build();
    Form1Controls controlsForTheBehaviour() const;
    void bindEvents();
    void placeAll();
    // Scales, arranges and places the window inside the monitor's work area.
    void fitToScreen(HMONITOR monitor);
    void paintLabels();

    // The keyboard before Windows' own handling; true when the key was taken here.
    bool preTranslate(const MSG& message);
    // A key pressed with the focus on that window (one of ours), by the window's keyboard
    // rules: from our message loop, and from the buttons' own window procedures when another
    // loop (a dialog's, a box's, a menu's) delivers it. True when it was taken.
    bool keyDown(HWND focus, WPARAM key, LPARAM flags);
    FocusedControl focusedKind(PlacedControl* owner) const;
    void moveFocus(bool forward);
    void pressMnemonic(char letter);
    // The keys that answer, for the run; the red instruction names them.
    void setAnswerKeys(AnswerKeys keys);
    PlacedControl* controlOwning(HWND window) const;
    // After each message of the loop: where the focus went.
    void afterMessage();

    void close();
    // A logout, a shutdown or a restart: WM_QUERYENDSESSION writes what is queued and tries
    // a failed file again, holding the end meanwhile; WM_ENDSESSION puts what is still
    // unwritten into the recovery file.
    void sessionEnding();
    void sessionEnded();
    void releaseSessionEnd();
    // The pictures and the response button on the screen: the analysis window keeps off them.
    std::vector<RECT> picturesAndResponseButton() const;
    void AfterRepaint(std::function<void()> task) override;

    template <typename T>
    T* control(const char* name) const
    {
        return dynamic_cast<T*>(byName_.at(name));
    }

    StartOptions options_;
    HWND window_ = nullptr;
    int dpi_ = 96;       // the monitor's
    int layoutDpi_ = 96; // the layout's: the monitor's, or less where the window would not fit
    Arrangement arrangement_ = Arrangement::Standard;
    WindowFonts fonts_;
    std::vector<std::unique_ptr<PlacedControl>> controls_;
    std::vector<std::pair<const ControlLayout*, PlacedControl*>> placed_;
    std::map<std::string, PlacedControl*> byName_;
    std::vector<std::unique_ptr<Win32Label>> labels_;
    std::vector<PlacedControl*> tabStops_;
    std::vector<Win32Button*> buttons_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<Win32RecordingView> recordingView_;
    std::unique_ptr<RecordingRules> recordingRules_;
    std::unique_ptr<Win32AnalysisControl> analysis_;
    std::vector<std::function<void()>> afterRepaint_;
    HWND focusBeforeDeactivation_ = nullptr;
    HWND lastFocus_ = nullptr;
    bool answeringMayHaveEnded_ = false; // the focus moved while a mouse button was down
    FocusBeforeClosing<HWND> focusBeforeClosing_{nullptr};
    bool sessionHeld_ = false; // ShutdownBlockReasonCreate is in force
};
