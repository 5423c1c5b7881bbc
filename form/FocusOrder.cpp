/*
 * Steps round the stops as a ring to find the next tab stop, and scans a caption for its first
 * single ampersand to find the mnemonic.
 */
#include "form/FocusOrder.h"

#include <cctype>

int nextFocusStop(int from, bool forward, int count, const std::function<bool(int)>& canTakeFocus)
{
    if (count <= 0)
        return -1;
    const int at = from >= 0 && from < count ? from : (forward ? count - 1 : 0);
    for (int step = 1; step <= count; ++step) {
        // The double modulo keeps backward steps in range: with count 5, at 0 and step 1 it gives
        // (-1 % 5 + 5) % 5 = 4.
        const int i = ((forward ? at + step : at - step) % count + count) % count;
        if (canTakeFocus(i))
            return i;
    }
    return -1;
}

char mnemonicOf(const std::string& caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        const char next = caption[i + 1];
        if (next == '&') {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(next);
        return c < 0x80 ? static_cast<char>(std::toupper(c)) : 0;
    }
    return 0;
}
