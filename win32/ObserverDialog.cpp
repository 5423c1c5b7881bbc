/*
 * Asks for the observer's name in a modal dialog built in memory: a label, an edit box, OK and
 * Cancel. A DialogState on the caller's stack carries the current name in and the accepted name
 * out, reached through DWLP_USER. OK checks the name with observerNameProblem first.
 */
#include "win32/ObserverDialog.h"

#include <vector>

#include "results/ObserverName.h"
#include "win32/ErrorBox.h"
#include "win32/Utf16.h"
#include "win32/WindowText.h"

namespace {

// The edit box's id, used by GetDlgItem both to fill the box and to read it back on OK.
constexpr WORD NameBox = 100;

struct DialogState {
    std::string observer;
};

// A dialog template in memory, in dialog units: the words as DialogBoxIndirectParamW reads them.
class DialogTemplate {
public:
    DialogTemplate(const wchar_t* title, short width, short height, int itemCount)
    {
        // The header and each item must start on a four-byte boundary; here the vector is still
        // empty, so nothing is added.
        alignTo(4);
        DLGTEMPLATE header{};
        header.style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        header.cdit = static_cast<WORD>(itemCount);
        header.cx = width;
        header.cy = height;
        // The struct is copied word by word; bytes / sizeof(WORD) drops an odd last byte.
        add(&header, sizeof header);
        words_.push_back(0); // no menu
        words_.push_back(0); // the dialog class
        text(title);
        // DS_SETFONT makes the point size and the face name follow the title.
        words_.push_back(9); // points
        text(L"MS UI Gothic");
    }

    void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom, const wchar_t* title)
    {
        alignTo(4);
        DLGITEMTEMPLATE item{};
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        item.id = id;
        add(&item, sizeof item);
        // 0xFFFF followed by a word gives the class as a predefined atom rather than a name.
        words_.push_back(0xFFFF);
        words_.push_back(classAtom);
        text(title);
        words_.push_back(0); // no creation data
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void add(const void* data, std::size_t bytes)
    {
        const auto* w = static_cast<const WORD*>(data);
        words_.insert(words_.end(), w, w + bytes / sizeof(WORD));
    }
    void text(const wchar_t* s)
    {
        // The do-while also writes the terminating zero: "OK" gives 'O', 'K', 0.
        do
            words_.push_back(static_cast<WORD>(*s));
        while (*s++ != L'\0');
    }
    void alignTo(std::size_t bytes)
    {
        while ((words_.size() * sizeof(WORD)) % bytes != 0)
            words_.push_back(0);
    }
    std::vector<WORD> words_;
};

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // lParam is the &state passed to DialogBoxIndirectParamW; it is kept so that WM_COMMAND
        // can reach it. The dialog is modal, so state outlives it.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        auto* state = reinterpret_cast<DialogState*>(lParam);
        setWindowText(GetDlgItem(dialog, NameBox), state->observer);
        return TRUE;
    }
    case WM_COMMAND: {
        auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        if (LOWORD(wParam) == IDOK) {
            const std::string name = windowText(GetDlgItem(dialog, NameBox));
            // On a problem the message is shown, the focus goes back to the box, and the dialog
            // stays open with state unchanged.
            if (const auto problem = observerNameProblem(name)) {
                showErrorBox(*problem, dialog);
                SetFocus(GetDlgItem(dialog, NameBox));
                return TRUE;
            }
            state->observer = name;
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        break;
    }
    }
    // FALSE leaves the message to the default dialog handling.
    return FALSE;
}

} // namespace

std::optional<std::string> askObserverName(HWND owner, const std::string& observer)
{
    constexpr WORD Button = 0x0080, Edit = 0x0081, Static = 0x0082;
    // The 4 is the item count and must match the item calls below.
    DialogTemplate form(L"結果を記録", 200, 62, 4);
    form.item(SS_LEFT, 7, 10, 40, 10, 0xFFFF, Static, L"観察者");
    form.item(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 50, 8, 143, 13, NameBox, Edit, L"");
    form.item(WS_TABSTOP | BS_DEFPUSHBUTTON, 86, 38, 50, 15, IDOK, Button, L"OK");
    form.item(WS_TABSTOP | BS_PUSHBUTTON, 143, 38, 50, 15, IDCANCEL, Button, L"キャンセル");
    DialogState state{observer};
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form.get(), owner, dialogProcedure,
                                                   reinterpret_cast<LPARAM>(&state));
    // Cancel, closing the window, and a failure to create the dialog (-1) all give nullopt.
    if (result != IDOK)
        return std::nullopt;
    return state.observer;
}
