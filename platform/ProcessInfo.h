#pragma once
// Who is running: this process's id and the machine's name, for the session text and for
// names no other process uses at the same time.
#include <string>

long currentProcessId();
// The machine's name as UTF-8; "localhost" when the system gives none.
std::string hostName();
