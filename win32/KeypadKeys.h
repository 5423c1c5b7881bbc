#pragma once
// With NumLock off, the numeric keypad's keys arrive as arrows, Home, PgUp … like the keys of
// their own block, but without the extended-key bit (bit 24 of the key message's lParam); the
// keypad's Enter is the one with it.
#include <windows.h>

// Whether the key is one of the numeric keypad's, with NumLock on or off.
bool isKeypadKey(WPARAM key, LPARAM flags);
