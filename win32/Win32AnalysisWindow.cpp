#include "win32/Win32AnalysisWindow.h"

#include <algorithm>

#include <commctrl.h>
#include <commdlg.h>

#include "analysisform/BottomRow.h"
#include "analysisform/ConditionTableText.h"
#include "analysisform/SaveGuard.h"
#include "plot/ResultText.h"
#include "plotwin/PlotPngWindows.h"
#include "report/ConditionsCsv.h"
#include "stimulus/FileReplace.h"
#include "win32/ErrorBox.h"
#include "win32/OwnerProcedure.h"
#include "win32/PlacedControl.h"
#include "win32/Utf16.h"
#include "win32/Win32PlotView.h"

namespace {

constexpr const wchar_t* ClassName = L"MullerLyerAnalysis";
constexpr const char* Title = "集計とグラフ";
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
// Never activated by being shown or clicked: the keyboard stays with the experiment window.
constexpr DWORD ExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
constexpr UINT FitMessage = WM_APP + 1;
constexpr UINT HandBackMessage = WM_APP + 2;
constexpr UINT FitStartingMessage = WM_APP + 3;
constexpr int FontHeight = 14;
constexpr const char* HintText = "グラフ（.png か .svg）と表（同じ名前の .csv）";
// The widest a table column grows for its contents; a longer text is cut, shown whole in a tip.
constexpr int WidestColumn = 360;

enum Command { SaveCommand = 101, CloseCommand, MethodCommand };

struct MethodChoice {
    FitMethod method;
    const char* text;
};
constexpr MethodChoice Methods[] = {{FitMethod::MaximumLikelihood, "最尤法"}, {FitMethod::Firth, "Firth（偏り補正）"}};

const char* methodText(FitMethod method)
{
    for (const MethodChoice& choice : Methods)
        if (choice.method == method)
            return choice.text;
    return Methods[0].text;
}

// A tool tip over one control of the window, silent until it is given a text.
HWND makeToolTip(HWND window, HWND tool)
{
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = window;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageW(tip, TTM_ACTIVATE, FALSE, 0);
    return tip;
}

// The tip's text, shown on hovering; none (nullptr) keeps it silent.
void setToolTip(HWND tip, HWND window, HWND tool, wchar_t* text)
{
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = window;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = text != nullptr ? text : const_cast<wchar_t*>(L"");
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    SendMessageW(tip, TTM_ACTIVATE, text != nullptr, 0);
}

// A button pressed with the mouse without taking the keyboard focus (a standard button takes
// it on the press, which would activate this window): the press and release handled here.
LRESULT CALLBACK noFocusButton(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    const auto inside = [&] {
        RECT client;
        GetClientRect(button, &client);
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        return PtInRect(&client, at) != FALSE;
    };
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(button);
        SendMessageW(button, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == button) {
            SendMessageW(button, BM_SETSTATE, inside(), 0);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (GetCapture() == button) {
            const bool clicked = inside();
            ReleaseCapture();
            if (clicked)
                SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                             reinterpret_cast<LPARAM>(button));
        }
        return 0;
    case WM_CAPTURECHANGED:
        SendMessageW(button, BM_SETSTATE, FALSE, 0);
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

HWND child(HWND parent, const wchar_t* className, const std::string& text, DWORD style, int id = 0)
{
    return CreateWindowExW(0, className, toUtf16(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

HWND button(HWND parent, const std::string& text, int id)
{
    HWND made = child(parent, L"BUTTON", text, BS_PUSHBUTTON, id);
    SetWindowSubclass(made, noFocusButton, 0, 0);
    return made;
}

std::wstring currentFolder()
{
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(length, L'\0');
    folder.resize(GetCurrentDirectoryW(length, folder.data()));
    return folder;
}

} // namespace

// The table takes no clicks in its cells (nothing there to select), so never the focus; its
// scroll bars and column dividers work as usual. The mouse resting on a cell cut short shows
// its whole text.
LRESULT CALLBACK tableMouse(HWND table, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR window)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return 0;
    case WM_MOUSEMOVE:
        reinterpret_cast<Win32AnalysisWindow*>(window)->showCellTip(
            {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        break;
    }
    return DefSubclassProc(table, message, wParam, lParam);
}

Win32AnalysisWindow::Win32AnalysisWindow(HWND owner, FitWorker::Analyse analyse, RecordedFile recordedFile)
    : owner_(owner),
      recordedFile_(std::move(recordedFile)),
      dpi_(static_cast<int>(GetDpiForWindow(owner))),
      result_(std::make_shared<const AnalysisResult>()),
      folder_(currentFolder())
{
    registerWindowClass(ClassName, true);
    // Owned by the experiment window: always above it, never above other programs.
    window_ = CreateWindowExW(ExStyle, ClassName, toUtf16(Title).c_str(), Style, CW_USEDEFAULT, CW_USEDEFAULT,
                              scaled(AnalysisPreferredSize.width, dpi_), scaled(AnalysisPreferredSize.height, dpi_),
                              owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32AnalysisWindow::procedure));
    build();
    updateStatus();

    worker_ = std::make_unique<FitWorker>(std::move(analyse), [this](FitWorker::Fit fit) {
        // The plot is drawn here, on the fits' thread at its idle priority: the window's
        // thread only copies the picture to the screen.
        std::shared_ptr<const PlotPicture> picture;
        if (fit.result) {
            try {
                picture = std::make_shared<const PlotPicture>(*fit.result, plot_->plotSize(*fit.result),
                                                              plot_->style());
            } catch (const std::exception&) {
                // The window's thread draws it then, and reports what fails.
            }
        }
        {
            const std::lock_guard lock(fitsMutex_);
            fits_.push_back({std::move(fit), std::move(picture)});
        }
        PostMessageW(window_, FitMessage, 0, 0);
    });
    worker_->setOnFitStarting([this](std::size_t) { PostMessageW(window_, FitStartingMessage, 0, 0); });
    worker_->setActive(false); // until shown
}

Win32AnalysisWindow::~Win32AnalysisWindow()
{
    // The worker first: nothing is delivered to a window being taken apart.
    worker_.reset();
    if (window_ != nullptr && IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void Win32AnalysisWindow::build()
{
    table_ = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_NOSORTHEADER,
                             0, 0, 0, 0, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    ListView_SetExtendedListViewStyle(table_, LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER);
    SetWindowSubclass(table_, tableMouse, 0, reinterpret_cast<DWORD_PTR>(this));
    // A cell cut short shows its whole text as a tip.
    cellTip_ = makeToolTip(window_, table_);
    const std::vector<std::string> headers = conditionTableHeaderTexts();
    for (std::size_t i = 0; i < headers.size(); ++i) {
        std::wstring text = toUtf16(headers[i]);
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
        column.fmt = isNumberColumn(static_cast<int>(i)) ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = scaled(60, dpi_);
        column.pszText = text.data();
        ListView_InsertColumn(table_, static_cast<int>(i), &column);
    }
    plot_ = std::make_unique<Win32PlotView>(window_);
    // A long status or path is cut off rather than widening the window.
    statusLine_ = child(window_, L"STATIC", "", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_ENDELLIPSIS | SS_NOTIFY);
    // The line may be cut short: every problem in full in its tool tip.
    statusTip_ = makeToolTip(window_, statusLine_);
    SendMessageW(statusTip_, TTM_SETMAXTIPWIDTH, 0, scaled(600, dpi_));
    saved_ = child(window_, L"STATIC", "", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_PATHELLIPSIS);
    hint_ = child(window_, L"STATIC", HintText, SS_LEFTNOWORDWRAP | SS_NOPREFIX);
    methodLabel_ = child(window_, L"STATIC", "当てはめ:", SS_RIGHT | SS_NOPREFIX);
    methodButton_ = button(window_, methodText(method_), MethodCommand);
    saveButton_ = button(window_, "保存…", SaveCommand);
    // Without a frame (an X server without a window manager) the window has no other close.
    closeButton_ = button(window_, "閉じる", CloseCommand);
    layOut();
}

FrameMargins Win32AnalysisWindow::frame() const
{
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectExForDpi(&frame, Style, FALSE, ExStyle, static_cast<UINT>(dpi_));
    return {-frame.left, -frame.top, frame.right, frame.bottom};
}

void Win32AnalysisWindow::layOut()
{
    RECT client;
    GetClientRect(window_, &client);
    const int width = client.right, height = client.bottom;
    const auto s = [this](int pixels) { return scaled(pixels, dpi_); };
    HFONT font = fonts_.at(FontHeight, dpi_);
    for (HWND control : {table_, statusLine_, saved_, hint_, methodLabel_, methodButton_, saveButton_, closeButton_})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);

    const int margin = s(6), gap = s(6), rowHeight = s(26), lineHeight = s(20);
    const BottomRow row = layOutBottomRow(width, margin, gap, bottomRowWidths());
    const int buttonsTop = height - margin - rowHeight;
    const int methodTop = buttonsTop - (row.rows - 1) * (rowHeight + gap);
    const int statusTop = methodTop - gap - lineHeight;
    const int areaBottom = statusTop - gap;
    const int areaWidth = width - 2 * margin;
    const int areaHeight = std::max(0, areaBottom - margin);

    // Compact where the window is smaller than the table and a readable plot need: a short
    // window puts the table beside the plot, a narrow one keeps the table above the scrolled
    // plot; the hint on the files makes room for the buttons.
    const int shortBelow = s(480), narrowBelow = s(640);
    const bool beside = height < shortBelow && width >= narrowBelow;
    RECT plot;
    if (beside) {
        const int tableWidth = areaWidth * 2 / 5;
        MoveWindow(table_, margin, margin, tableWidth, areaHeight, TRUE);
        plot = {margin + tableWidth + gap, margin, margin + areaWidth, margin + areaHeight};
    } else {
        // The table a few rows high, the plot the rest; neither pushed out of sight.
        const int tableHeight = std::max(s(60), (areaHeight - gap) / 4);
        MoveWindow(table_, margin, margin, areaWidth, tableHeight, TRUE);
        plot = {margin, margin + tableHeight + gap, margin + areaWidth, margin + areaHeight};
    }
    plot.bottom = std::max(plot.bottom, plot.top);
    plot_->place(plot, dpi_);

    MoveWindow(statusLine_, margin, statusTop, areaWidth / 3, lineHeight, TRUE);
    MoveWindow(saved_, margin + areaWidth / 3 + gap, statusTop, areaWidth - areaWidth / 3 - gap, lineHeight, TRUE);
    const auto place = [&](HWND control, const BottomRowPlace& at, int inset) {
        const int top = at.row == 0 ? buttonsTop : methodTop;
        MoveWindow(control, at.left, top + inset, at.width, rowHeight - inset, TRUE);
    };
    place(closeButton_, row.close, 0);
    place(saveButton_, row.save, 0);
    place(methodButton_, row.method, 0);
    place(methodLabel_, row.methodLabel, s(4));
    ShowWindow(hint_, row.hint.shown ? SW_SHOWNA : SW_HIDE);
    place(hint_, row.hint, s(4));
}

int Win32AnalysisWindow::textWidth(HWND control, const std::string& text)
{
    const std::wstring wide = toUtf16(text);
    HDC dc = GetDC(control);
    const HGDIOBJ old = SelectObject(dc, fonts_.at(FontHeight, dpi_));
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}

BottomRowWidths Win32AnalysisWindow::bottomRowWidths()
{
    const auto s = [this](int pixels) { return scaled(pixels, dpi_); };
    // A button's text with room for its edges; the method's button holds either method.
    const auto buttonFor = [&](const std::string& text, int least) {
        return std::max(s(least), textWidth(saveButton_, text) + s(20));
    };
    int method = s(130);
    for (const MethodChoice& choice : Methods)
        method = std::max(method, buttonFor(choice.text, 0));
    return {textWidth(methodLabel_, "当てはめ:") + s(4), method, buttonFor("保存…", 80), buttonFor("閉じる", 80),
            textWidth(hint_, HintText)};
}

void Win32AnalysisWindow::setJudgments(std::vector<Judgment> judgments, std::size_t duplicates,
                                       std::vector<std::string> problems)
{
    status_.duplicates = duplicates;
    status_.problems = std::move(problems);
    status_.received = judgments.size();
    worker_->replace(std::move(judgments));
    updateStatus();
}

void Win32AnalysisWindow::appendJudgment(const Judgment& judgment)
{
    ++status_.received;
    // The status line too waits for a pause, until the fit starts: repainting text here
    // would lengthen the answer that brought the judgment.
    worker_->append(judgment);
}

void Win32AnalysisWindow::showAt(const ScreenRect& contents)
{
    const FrameMargins f = frame();
    SetWindowPos(window_, nullptr, contents.left - f.left, contents.top - f.top, contents.width + f.left + f.right,
                 contents.height + f.top + f.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    show();
}

void Win32AnalysisWindow::show()
{
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    worker_->setActive(true);
}

bool Win32AnalysisWindow::visible() const
{
    return IsWindowVisible(window_) != FALSE;
}

void Win32AnalysisWindow::hide()
{
    ShowWindow(window_, SW_HIDE);
    // A closed window makes no fits; the judgments are kept for when it opens again.
    worker_->setActive(false);
}

void Win32AnalysisWindow::takeFits()
{
    std::vector<DrawnFit> fits;
    {
        const std::lock_guard lock(fitsMutex_);
        fits.swap(fits_);
    }
    for (DrawnFit& drawn : fits) {
        const FitWorker::Fit& fit = drawn.fit;
        // A newer fit is on its way: this one would only be painted over.
        if (fit.number != worker_->newestFit())
            continue;
        if (!fit.result) {
            status_.fitError = fit.error;
            updateStatus();
            continue;
        }
        status_.fitError.clear();
        showResult(fit.result, fit.judgments, std::move(drawn.picture));
    }
}

void Win32AnalysisWindow::showResult(std::shared_ptr<const AnalysisResult> result, std::size_t judgments,
                                     std::shared_ptr<const PlotPicture> picture)
{
    result_ = std::move(result);
    status_.shown = judgments;
    fillTable();
    plot_->setResult(result_, std::move(picture));
    updateStatus();
}

void Win32AnalysisWindow::fillTable()
{
    const std::vector<ConditionResult>& conditions = result_->conditions;
    const std::vector<StimulusValue> values =
        conditions.empty() ? std::vector<StimulusValue>{} : valuesThatDiffer(conditions);
    const int columns = static_cast<int>(conditionTableHeaderTexts().size());
    // New rows fit every column to its text afresh; otherwise a column is fitted again only
    // where a changed text no longer fits it.
    const bool rowsChanged = tableRows_ != static_cast<int>(conditions.size());
    std::vector<bool> refit(static_cast<std::size_t>(columns), rowsChanged);
    if (rowsChanged) {
        ListView_DeleteAllItems(table_);
        for (int row = 0; row < static_cast<int>(conditions.size()); ++row) {
            LVITEMW item{};
            item.iItem = row;
            ListView_InsertItem(table_, &item);
        }
        tableRows_ = static_cast<int>(conditions.size());
    }
    wchar_t shown[1024];
    for (int row = 0; row < tableRows_; ++row) {
        const std::vector<std::string> cells = conditionTableRowTexts(conditions[static_cast<std::size_t>(row)], values);
        for (int column = 0; column < columns; ++column) {
            std::wstring text = toUtf16(cells[static_cast<std::size_t>(column)]);
            shown[0] = L'\0';
            ListView_GetItemText(table_, row, column, shown, 1024);
            // Only what changed: an unchanged cell is not repainted.
            if (text != shown) {
                ListView_SetItemText(table_, row, column, text.data());
                if (ListView_GetStringWidth(table_, text.c_str()) + scaled(14, dpi_) >
                    ListView_GetColumnWidth(table_, column))
                    refit[static_cast<std::size_t>(column)] = true;
            }
        }
    }
    for (int column = 0; column < columns; ++column)
        if (refit[static_cast<std::size_t>(column)])
            fitColumn(column);
}

void Win32AnalysisWindow::fitColumn(int column)
{
    // As wide as its widest cell or its heading, up to the limit.
    ListView_SetColumnWidth(table_, column, LVSCW_AUTOSIZE);
    const std::wstring heading = toUtf16(conditionTableHeaderTexts()[static_cast<std::size_t>(column)]);
    const int width = std::max(ListView_GetColumnWidth(table_, column),
                               ListView_GetStringWidth(table_, heading.c_str()) + scaled(16, dpi_));
    ListView_SetColumnWidth(table_, column, std::min(width, scaled(WidestColumn, dpi_)));
}

void Win32AnalysisWindow::showCellTip(POINT at)
{
    LVHITTESTINFO hit{};
    hit.pt = at;
    const POINT cell = ListView_SubItemHitTest(table_, &hit) >= 0 ? POINT{hit.iSubItem, hit.iItem} : POINT{-1, -1};
    if (cell.x == tipCell_.x && cell.y == tipCell_.y)
        return;
    tipCell_ = cell;
    wchar_t text[1024] = L"";
    if (cell.y >= 0)
        ListView_GetItemText(table_, cell.y, cell.x, text, 1024);
    const bool cut = cell.y >= 0 && ListView_GetStringWidth(table_, text) + scaled(14, dpi_) >
                                        ListView_GetColumnWidth(table_, cell.x);
    SendMessageW(cellTip_, TTM_POP, 0, 0);
    setToolTip(cellTip_, window_, table_, cut ? text : nullptr);
}

void Win32AnalysisWindow::setText(HWND control, const std::string& text)
{
    SetWindowTextW(control, toUtf16(text).c_str());
}

void Win32AnalysisWindow::updateStatus()
{
    setText(statusLine_, analysisStatusText(status_));
    std::wstring tipText = toUtf16(analysisStatusToolTip(status_));
    setToolTip(statusTip_, window_, statusLine_, tipText.empty() ? nullptr : tipText.data());
}

void Win32AnalysisWindow::chooseMethod()
{
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < std::size(Methods); ++i)
        AppendMenuW(menu, MF_STRING | (Methods[i].method == method_ ? MF_CHECKED : 0u), i + 1,
                    toUtf16(Methods[i].text).c_str());
    RECT at;
    GetWindowRect(methodButton_, &at);
    const UINT chosen =
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, at.left, at.bottom, 0, window_, nullptr);
    DestroyMenu(menu);
    if (chosen == 0 || Methods[chosen - 1].method == method_)
        return;
    // A change fits every condition again.
    method_ = Methods[chosen - 1].method;
    setText(methodButton_, methodText(method_));
    worker_->setMethod(method_);
}

void Win32AnalysisWindow::save(const std::string& chosenName)
{
    const SaveFileNames names = saveFileNames(chosenName);
    refuseToReplaceJudgments(names, recordedFile_ ? recordedFile_() : std::string());
    const std::vector<std::string> replaced = filesReplaced(names);
    if (!replaced.empty()) {
        // Only this window waits for the answer; the experiment window goes on taking keys.
        const int answer = MessageBoxW(window_, toUtf16(replaceQuestion(replaced)).c_str(), toUtf16(Title).c_str(),
                                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        handKeyboardBack();
        if (answer != IDYES)
            return;
    }
    writePlot(*result_, names.plot, style_);
    const std::string csv = conditionsCsv(*result_);
    replaceFile(std::vector<std::uint8_t>(csv.begin(), csv.end()), names.table);
    setText(saved_, "保存しました: " + names.plot + ", " + names.table);
}

void Win32AnalysisWindow::askWhereToSave()
{
    std::wstring file = folder_ + L"\\mullerlyer-analysis.png";
    file.resize(std::max<std::size_t>(file.size() + 1, 32768), L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = L"PNG 画像 (*.png)\0*.png\0SVG 画像 (*.svg)\0*.svg\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    const std::wstring title = toUtf16("グラフと表を保存");
    dialog.lpstrTitle = title.c_str();
    // A name typed without an extension gets the chosen filter's (.png by default).
    dialog.lpstrDefExt = L"png";
    // The chosen name stands for two files: save() asks about every one it would replace.
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    const bool chosen = GetSaveFileNameW(&dialog);
    // The dialog had the keyboard; it goes back to where it was, not to this window.
    handKeyboardBack();
    if (!chosen)
        return;
    file.resize(wcslen(file.c_str()));
    folder_ = file.substr(0, dialog.nFileOffset > 0 ? dialog.nFileOffset - 1 : 0);
    runHandler([&] { save(toUtf8(file)); });
    handKeyboardBack();
}

void Win32AnalysisWindow::handKeyboardBack()
{
    if (GetActiveWindow() == window_ || GetActiveWindow() == nullptr)
        SetActiveWindow(owner_);
}

LRESULT Win32AnalysisWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ACTIVATE:
        // Activated all the same (a dialog of its own closing): the keyboard goes straight back.
        if (LOWORD(wParam) != WA_INACTIVE)
            PostMessageW(window_, HandBackMessage, 0, 0);
        break;
    case HandBackMessage:
        handKeyboardBack();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            switch (LOWORD(wParam)) {
            case SaveCommand: askWhereToSave(); return 0;
            case CloseCommand: hide(); return 0;
            case MethodCommand: chooseMethod(); return 0;
            }
        break;
    case WM_CLOSE:
        hide();
        return 0;
    case WM_SIZE:
        layOut();
        return 0;
    case WM_GETMINMAXINFO: {
        const FrameMargins f = frame();
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const auto s = [this](int pixels) { return scaled(pixels, dpi_); };
        const int narrowest = std::max(scaled(AnalysisSmallestSize.width, dpi_),
                                       bottomRowNarrowest(s(6), s(6), bottomRowWidths()));
        info->ptMinTrackSize = {narrowest + f.left + f.right,
                                scaled(AnalysisSmallestSize.height, dpi_) + f.top + f.bottom};
        return 0;
    }
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wParam);
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        layOut();
        return 0;
    }
    case FitStartingMessage:
        updateStatus();
        return 0;
    case FitMessage:
        takeFits();
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Win32AnalysisWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return forwardToOwner(window, message, wParam, lParam, &Win32AnalysisWindow::handle);
}
