#pragma once
// The error box of the Windows window, and runHandler: where Windows hands an event to our
// code, the handler runs inside it, and an error it raises is shown here and goes no further
// (never out of a window procedure).
#include <string>

#include <windows.h>

#include "form/HandlerErrors.h"

// The program's title for the boxes: the program file's name without its extension.
const std::wstring& applicationTitle();

// The modal error box over the given window, else over the experiment window: never over
// whatever happens to be active (with none active the box would not be modal, and the
// window behind it would go on taking keys).
void showErrorBox(const std::string& message, HWND owner = nullptr);
// The experiment window, while it exists (nullptr once it is gone).
void setErrorBoxOwner(HWND window);

template <typename Handler>
void runHandler(Handler&& handler) noexcept
{
    runReportingErrors(handler, [](const std::string& message) { showErrorBox(message); });
}
