#pragma once
// The window's keyboard rules that do not depend on the platform: the tab order's next stop
// and the mnemonic of a caption.
#include <functional>
#include <string>

// From the stop at index `from` (-1 or out of range: the window itself), the next (forward)
// or previous stop that can take the focus (enabled and visible), wrapping around at the
// ends (back to `from` itself when no other can); from the window itself the first (or
// last) such stop. -1 when there is none.
int nextFocusStop(int from, bool forward, int count, const std::function<bool(int)>& canTakeFocus);

// The mnemonic letter of a caption, upper case ("閉じる(&C)" gives 'C'; "&&" is a plain
// ampersand), or 0 when it has none.
char mnemonicOf(const std::string& caption);
