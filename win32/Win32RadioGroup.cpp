/*
 * Win32 radio group of figure kinds: one group box plus one radio button per item from
 * figureKindItems(), all siblings under the parent. The class keeps the checks itself, since the
 * buttons are plain BS_RADIOBUTTON and not automatic; select() is the only place index_ and the
 * checks change, reached from a click (command) or an arrow key (step). place() lays the items out
 * in one column inside the box. command() and colours() answer the parent's messages for any of
 * these windows.
 */
#include "win32/Win32RadioGroup.h"

#include <algorithm>

#include <commctrl.h>

#include "win32/ErrorBox.h"
#include "win32/Utf16.h"

namespace {

// The items' place inside the group at 96 dpi: below the caption, one row each.
constexpr int ItemLeft = 8;
constexpr int ItemsTop = 22;
constexpr int ItemHeight = 24;

} // namespace

Win32RadioGroup::Win32RadioGroup(HWND parent, const ControlLayout& layout)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const char* item : figureKindItems())
        items_.push_back(CreateWindowExW(0, L"BUTTON", toUtf16(item).c_str(), WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON,
                                         0, 0, 0, 0, parent, nullptr, instance, nullptr));
    box_ = CreateWindowExW(0, L"BUTTON", toUtf16(layout.text).c_str(),
                           WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
    SetWindowSubclass(box_, &Win32RadioGroup::boxProcedure, 0, 0);
    // Matches index_ starting at 0; needs at least one item, since front() on an empty list is
    // undefined.
    SendMessageW(items_.front(), BM_SETCHECK, BST_CHECKED, 0);
}

void Win32RadioGroup::step(bool forward)
{
    const int count = static_cast<int>(items_.size());
    // Wraps both ways. With 3 items, backward from 0: (-1 % 3 + 3) % 3 = 2; forward from 2: (3 % 3
    // + 3) % 3 = 0.
    const int next = ((forward ? index_ + 1 : index_ - 1) % count + count) % count;
    SetFocus(items_[static_cast<std::size_t>(next)]);
    select(next);
}

void Win32RadioGroup::select(int index)
{
    // The same index changes nothing and runs no OnClick, so clicking the already selected item is
    // silent.
    if (index == index_)
        return;
    SendMessageW(items_[static_cast<std::size_t>(index_)], BM_SETCHECK, BST_UNCHECKED, 0);
    index_ = index;
    SendMessageW(items_[static_cast<std::size_t>(index_)], BM_SETCHECK, BST_CHECKED, 0);
    if (OnClick)
        runHandler(OnClick);
}

void Win32RadioGroup::place(const RECT& at, int dpi, HFONT font)
{
    SendMessageW(box_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    MoveWindow(box_, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
    const int left = at.left + scaled(ItemLeft, dpi);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // At 96 dpi the second item (i = 1) starts 22 + 24 = 46 pixels below the box's top.
        const int top = at.top + scaled(ItemsTop + static_cast<int>(i) * ItemHeight, dpi);
        SendMessageW(items_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Each item stretches to 4 scaled pixels short of the box's right edge.
        MoveWindow(items_[i], left, top, at.right - scaled(4, dpi) - left, scaled(ItemHeight, dpi), TRUE);
    }
}

// A group box paints only its frame and caption, and the window does not paint under its
// children: the box fills its inside itself (the items above it excepted).
LRESULT CALLBACK Win32RadioGroup::boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR)
{
    if (message == WM_ERASEBKGND) {
        RECT inside;
        GetClientRect(box, &inside);
        FillRect(reinterpret_cast<HDC>(wParam), &inside, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

std::vector<HWND> Win32RadioGroup::windows() const
{
    // The box comes first, then the items in their order.
    std::vector<HWND> all{box_};
    all.insert(all.end(), items_.begin(), items_.end());
    return all;
}

bool Win32RadioGroup::owns(HWND window) const
{
    // Only the items count; the box is tested separately by callers such as colours().
    return std::find(items_.begin(), items_.end(), window) != items_.end();
}

bool Win32RadioGroup::command(HWND from, WORD code)
{
    const auto item = std::find(items_.begin(), items_.end(), from);
    // Messages from the box are taken but do nothing; anything else is not this group's and
    // returns false.
    if (item == items_.end())
        return from == box_;
    if (code == BN_CLICKED) {
        SetFocus(from);
        select(static_cast<int>(item - items_.begin()));
    }
    return true;
}

HBRUSH Win32RadioGroup::colours(HWND window, HDC dc)
{
    // Null tells the caller the window is not this group's, so it colours it some other way.
    if (window != box_ && !owns(window))
        return nullptr;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}
