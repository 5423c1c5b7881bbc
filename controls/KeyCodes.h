#pragma once
// The key code of a Qt key event, as key-down handlers take it (see VirtualKeys.h).
#include <cstdint>

class QKeyEvent;

// Digits of the numeric keypad (Qt marks them with the keypad modifier) get VK_NUMPAD0 …,
// the main keyboard's digits VK_0 …; keys the program never asks about give 0.
std::uint16_t virtualKeyCode(const QKeyEvent& event);
