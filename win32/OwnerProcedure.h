#pragma once
// The body of a window procedure that hands each message to the object the window belongs
// to (kept in GWLP_USERDATA), inside runHandler: an error that escapes the object's own
// handling is shown in the error box, and nothing is thrown out of the window procedure.
#include <windows.h>

#include "win32/ErrorBox.h"

template <class Owner>
LRESULT forwardToOwner(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT (Owner::*handle)(UINT, WPARAM, LPARAM))
{
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    runHandler([&] { result = (owner->*handle)(message, wParam, lParam); });
    return result;
}
