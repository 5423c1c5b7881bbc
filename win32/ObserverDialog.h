#pragma once
// The small dialog that asks for the observer's name before recording; OK refuses a name the
// results may not hold, with its message, and stays open.
#include <optional>
#include <string>

#include <windows.h>

// The name typed (UTF-8), or empty when the dialog was cancelled.
std::optional<std::string> askObserverName(HWND owner, const std::string& observer);
