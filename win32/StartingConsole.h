#pragma once
// The usage (--help) and a usage error: written to the console the program was started from,
// or where its output was redirected; started without one (from Explorer), in a message box.
#include <string>

void tellUser(const std::string& text, bool isError);

// The same without the box: where no box may be shown (the session ending). False when
// there is no console and no redirection to write to.
bool tellConsole(const std::string& text, bool isError);
