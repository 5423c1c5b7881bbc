#pragma once
// With NumLock off, the numeric keypad's keys arrive as arrows, Home, PgUp … like the keys of
// their own block, but without the extended-key bit (bit 24 of the key message's lParam).
#include <cstdint>

#include <windows.h>

// The keypad digit (VK_NUMPAD0 … VK_NUMPAD9, VK_DECIMAL) a key message stands for, or the
// key itself when it came from elsewhere.
std::uint16_t keypadKeyOf(WPARAM key, LPARAM flags);

// Whether the key is one of the numeric keypad's, with NumLock on or off.
bool isKeypadKey(WPARAM key, LPARAM flags);
