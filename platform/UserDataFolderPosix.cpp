#include "platform/UserDataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string userDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME counts only as an absolute path; a relative one is ignored, as desktop
    // programs do.
    if (dataHome && dataHome[0] == '/')
        return (fs::path(dataHome) / "mullerlyer").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home ? home : "") / ".local" / "share" / "mullerlyer").string();
}
