// The results file's system-dependent parts on Windows: where the data folder is, and the
// reasons for the system's error codes in the same Japanese words as on Linux.
#include <cstdlib>
#include <string>

#include "platform/SystemError.h"
#include "platform/UserDataFolder.h"
#include "tests/portable/PortableTest.h"

TEST_CASE("the program's data folder, where a recovery file goes otherwise")
{
    // %LOCALAPPDATA%\mullerlyer (the test prefix's is plain ASCII).
    const std::string folder = userDataFolder();
    const char* local = std::getenv("LOCALAPPDATA");
    CHECK(local != nullptr);
    if (local)
        CHECK_EQ(folder, std::string(local) + "\\mullerlyer");
}

TEST_CASE("the reasons for the system's error codes")
{
    struct Row {
        int code;
        const char* text;
    };
    const Row rows[] = {
        {5, "アクセスが許可されていません"},   // ERROR_ACCESS_DENIED
        {3, "フォルダーがありません"},         // ERROR_PATH_NOT_FOUND
        {19, "読み取り専用のディスクです"},     // ERROR_WRITE_PROTECT
        {112, "ディスクに空きがありません"},   // ERROR_DISK_FULL
        {223, "ファイルが大きすぎます"},       // ERROR_FILE_TOO_LARGE
        {1295, "ディスクの使用量の上限に達しました"}, // ERROR_DISK_QUOTA_EXCEEDED
    };
    for (const Row& row : rows)
        CHECK_EQ_ROW(std::to_string(row.code), systemErrorText(row.code), std::string(row.text));
    // Any other code in the system's own words, one line.
    const std::string other = systemErrorText(32); // ERROR_SHARING_VIOLATION
    CHECK(!other.empty());
    CHECK(other.find('\n') == std::string::npos && other.find('\r') == std::string::npos);
}
