// The results file's system-dependent parts on Linux: where the data folder is.
#include <cstdlib>
#include <string>

#include "platform/UserDataFolder.h"
#include "tests/portable/PortableTest.h"

TEST_CASE("the program's data folder, where a recovery file goes otherwise")
{
    const std::string folder = userDataFolder();
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        CHECK_EQ(folder, std::string(dataHome) + "/mullerlyer");
    else
        CHECK_EQ(folder.substr(folder.size() - std::string("/.local/share/mullerlyer").size()),
                 std::string("/.local/share/mullerlyer"));
}
