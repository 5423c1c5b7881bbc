#pragma once
// The folder of the program's own data, where a recovery file goes when the results file's
// folder takes none: on Linux $XDG_DATA_HOME/mullerlyer, by default
// ~/.local/share/mullerlyer; on Windows %LOCALAPPDATA%\mullerlyer. Not created here.
#include <string>

std::string userDataFolder();
