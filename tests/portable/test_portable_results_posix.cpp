// The results file's system-dependent parts on Linux: where the data folder is, and a
// colon in a file's name.
#include <cstdlib>
#include <string>

#include "platform/DataStreamName.h"
#include "platform/UserDataFolder.h"
#include "results/ResultsFile.h"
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

// ":" is a character like any other in a Linux file name.
TEST_CASE("a results file whose name holds a colon")
{
    const portable_test::TemporaryFolder folder;
    const std::string path = folder.path("a.csv:x");
    CHECK(!namesDataStream(path));
    ResultsFile file(path);
    CHECK(!portable_test::fileBytes(path).empty());
}
