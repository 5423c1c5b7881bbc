/*
 * Turns a Qt key event into a KeyStroke: a virtual-key code from the key, and keypad, shift,
 * control and alt flags from the modifiers.
 */
#include "controls/KeyCodes.h"

#include <QKeyEvent>

#include "runtime/VirtualKeys.h"

namespace {

std::uint16_t keyCodeOf(int key, bool keypad)
{
    // Digits, letters and F1 to F12 are contiguous on both sides, so an offset maps them:
    // Qt::Key_7 on the keypad gives VK_NUMPAD0 + 7.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint16_t>((keypad ? VK_NUMPAD0 : VK_0) + (key - Qt::Key_0));
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint16_t>(VK_A + (key - Qt::Key_A));
    // F13 and above miss this range and fall through to the switch's default of 0.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<std::uint16_t>(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

} // namespace

KeyStroke keyStrokeOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    KeyStroke stroke;
    stroke.keypad = (modifiers & Qt::KeypadModifier) != 0;
    stroke.key = keyCodeOf(event.key(), stroke.keypad);
    // Backtab is Shift+Tab, so it counts as shifted even without the modifier; its code is already
    // VK_TAB.
    stroke.shift = (modifiers & Qt::ShiftModifier) != 0 || event.key() == Qt::Key_Backtab;
    // Meta counts as control.
    stroke.control = (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    stroke.alt = (modifiers & Qt::AltModifier) != 0;
    return stroke;
}
