#include "win32/KeypadKeys.h"

namespace {

constexpr LPARAM ExtendedKey = LPARAM(1) << 24;

} // namespace

std::uint16_t keypadKeyOf(WPARAM key, LPARAM flags)
{
    if ((flags & ExtendedKey) == 0) {
        switch (key) {
        case VK_INSERT: return VK_NUMPAD0;
        case VK_END: return VK_NUMPAD1;
        case VK_DOWN: return VK_NUMPAD2;
        case VK_NEXT: return VK_NUMPAD3;
        case VK_LEFT: return VK_NUMPAD4;
        case VK_CLEAR: return VK_NUMPAD5;
        case VK_RIGHT: return VK_NUMPAD6;
        case VK_HOME: return VK_NUMPAD7;
        case VK_UP: return VK_NUMPAD8;
        case VK_PRIOR: return VK_NUMPAD9;
        case VK_DELETE: return VK_DECIMAL;
        }
    }
    return static_cast<std::uint16_t>(key);
}

bool isKeypadKey(WPARAM key, LPARAM flags)
{
    const std::uint16_t digit = keypadKeyOf(key, flags);
    return (digit >= VK_NUMPAD0 && digit <= VK_DIVIDE);
}
