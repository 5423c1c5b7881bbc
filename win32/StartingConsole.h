#pragma once
// The usage (--help) and a usage error: written to the console the program was started from,
// or where its output was redirected; started without one (from Explorer), in a message box.
#include <string>

void tellUser(const std::string& text, bool isError);
