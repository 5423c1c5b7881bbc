#pragma once
// "集計とグラフ" on Windows: the table (one row per condition) and the plot of the judgments
// it is given, following the run live; the status line, 当てはめ:, 保存… and 閉じる. What it
// shows and does is analysisform/'s, as in the Qt window. A separate top-level window owned by
// the experiment window (so always above it, never above other programs), which never takes
// the keyboard: shown without activation (SW_SHOWNOACTIVATE, WS_EX_NOACTIVATE), not activated
// by a click (WM_MOUSEACTIVATE), its buttons and table working with the mouse without taking
// the focus, and, should it be activated all the same (after a dialog), handing the keyboard
// straight back. The fits run on a thread of their own at the system's idle priority.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <windows.h>

#include "analysisform/AnalysisStatus.h"
#include "analysisform/BottomRow.h"
#include "analysisform/FitWorker.h"
#include "analysisform/WindowPlacement.h"
#include "plot/PlotStyle.h"
#include "plotwin/GdiplusSession.h"
#include "win32/WindowFonts.h"

class PlotPicture;
class Win32PlotView;

class Win32AnalysisWindow {
public:
    using RecordedFile = std::function<std::string()>;

    // owner: the experiment window; recordedFile: the results file being recorded into, asked
    // at each save (empty when not recording).
    Win32AnalysisWindow(HWND owner, FitWorker::Analyse analyse, RecordedFile recordedFile);
    // Waits for a fit under way to end.
    ~Win32AnalysisWindow();
    Win32AnalysisWindow(const Win32AnalysisWindow&) = delete;
    Win32AnalysisWindow& operator=(const Win32AnalysisWindow&) = delete;

    // All the judgments so far, replacing those the window had, with what gathering them found.
    void setJudgments(std::vector<Judgment> judgments, std::size_t duplicates, std::vector<std::string> problems);
    // One more judgment of the run.
    void appendJudgment(const Judgment& judgment);

    // Places the window (its contents in screen pixels) and shows it without activating it.
    void showAt(const ScreenRect& contents);
    // Shows it where it was, without activating it.
    void show();
    bool visible() const;
    HWND window() const { return window_; }
    // The frame around the contents at the owner's dpi, and that dpi.
    FrameMargins frame() const;
    int dpi() const { return dpi_; }

    // What 保存… does once a name is chosen (UTF-8): the plot under that name and the table
    // beside it; the refusals and the question before replacing, as on every system.
    void save(const std::string& chosenName);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void build();
    void layOut();
    // The bottom row's controls as wide as their texts in the window's font.
    BottomRowWidths bottomRowWidths();
    int textWidth(HWND control, const std::string& text);
    void hide();
    void askWhereToSave();
    void chooseMethod();
    void takeFits();
    void showResult(std::shared_ptr<const AnalysisResult> result, std::size_t judgments,
                    std::shared_ptr<const PlotPicture> picture);
    void fillTable();
    void fitColumn(int column);
    // The mouse over the table: the tip shows the whole text of a cell cut short.
    void showCellTip(POINT at);
    friend LRESULT CALLBACK tableMouse(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    void updateStatus();
    void setText(HWND control, const std::string& text);
    // The keyboard back to the experiment window, where it was.
    void handKeyboardBack();

    HWND owner_;
    RecordedFile recordedFile_;
    GdiplusSession gdiplus_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    WindowFonts fonts_;
    PlotStyle style_;
    std::shared_ptr<const AnalysisResult> result_;
    AnalysisStatus status_;
    FitMethod method_ = FitMethod::MaximumLikelihood;
    std::wstring folder_; // where the last save went

    HWND table_ = nullptr;
    HWND cellTip_ = nullptr;   // the whole text of a table cell cut short
    POINT tipCell_{-1, -1};    // the cell (column, row) it is about
    std::unique_ptr<Win32PlotView> plot_;
    HWND statusLine_ = nullptr;
    HWND statusTip_ = nullptr; // every read problem in full
    HWND saved_ = nullptr;
    HWND hint_ = nullptr;
    HWND methodLabel_ = nullptr;
    HWND methodButton_ = nullptr;
    HWND saveButton_ = nullptr;
    HWND closeButton_ = nullptr;
    int tableRows_ = 0;

    // A fit delivered by the worker with its plot drawn on the worker's thread.
    struct DrawnFit {
        FitWorker::Fit fit;
        std::shared_ptr<const PlotPicture> picture;
    };
    std::mutex fitsMutex_;
    std::vector<DrawnFit> fits_; // delivered by the worker, not yet taken
    std::unique_ptr<FitWorker> worker_; // last: it delivers to everything above
};
