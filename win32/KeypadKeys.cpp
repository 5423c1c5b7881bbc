/*
 * Tells a keypad key from its look-alike by the key code and the extended-key bit of the key
 * message's flags.
 */
#include "win32/KeypadKeys.h"

namespace {

constexpr LPARAM ExtendedKey = LPARAM(1) << 24;

} // namespace

bool isKeypadKey(WPARAM key, LPARAM flags)
{
    // The codes from VK_NUMPAD0 to VK_DIVIDE come only from the keypad, so they need no flag
    // check.
    if (key >= VK_NUMPAD0 && key <= VK_DIVIDE)
        return true;
    const bool extended = (flags & ExtendedKey) != 0;
    switch (key) {
    case VK_INSERT:
    case VK_END:
    case VK_DOWN:
    case VK_NEXT:
    case VK_LEFT:
    case VK_CLEAR:
    case VK_RIGHT:
    case VK_HOME:
    case VK_UP:
    case VK_PRIOR:
    case VK_DELETE: return !extended;
    case VK_RETURN: return extended;
    default: return false;
    }
}
