#pragma once
// The key code of a Qt key event, as key-down handlers take it (see VirtualKeys.h).
#include <cstdint>

class QKeyEvent;

// Digits of the numeric keypad (Qt marks them with the keypad modifier) get VK_NUMPAD0 …,
// the main keyboard's digits VK_0 …; keys the program never asks about give 0.
// With NumLock off the keypad's digit keys arrive as arrows, Home, Page Up and so on; they are
// still the keypad's digits (Qt marks every keypad key with the keypad modifier).
std::uint16_t virtualKeyCode(const QKeyEvent& event);

// The digit of a keypad digit key, whatever the NumLock state, or -1.
int keypadDigit(const QKeyEvent& event);
