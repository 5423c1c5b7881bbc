#pragma once
// A Qt key event as the window's keyboard rules take it (form/KeyboardRules.h): our key code
// as the keyboard sent it, and whether the key is the numeric keypad's (Qt marks every keypad
// key with the keypad modifier, also the digits that arrive as arrows with NumLock off).
#include "form/KeyboardRules.h"

class QKeyEvent;

// The keypad's digits (with NumLock on) give VK_NUMPAD0 …, the main keyboard's VK_0 …; keys
// the rules never ask about give 0.
KeyStroke keyStrokeOf(const QKeyEvent& event);
