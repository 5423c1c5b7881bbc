// The results file's system-dependent parts on Windows: where the data folder is, the
// reasons for the system's error codes in the same Japanese words as on Linux, files held
// open by another program, hidden temporary files and names that reach a data stream.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>

#include <windows.h>

#include "canvas/TBitmap.h"
#include "platform/DataStreamName.h"
#include "platform/FileStatus.h"
#include "platform/OutputFile.h"
#include "platform/SystemError.h"
#include "platform/UserDataFolder.h"
#include "platform/Utf8Path.h"
#include "platform/WideText.h"
#include "results/ResultsFile.h"
#include "runtime/Exceptions.h"
#include "stimulus/BmpExport.h"
#include "stimulus/FileReplace.h"
#include "tests/portable/PortableTest.h"

namespace {

const std::string inUse = "ほかのプログラムが使用中です（表計算ソフトなどで開いていれば閉じてください）";

} // namespace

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
    // A file another program holds open.
    for (const int code : {32, 33}) // ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION
        CHECK_EQ_ROW(std::to_string(code), systemErrorText(code), std::string(inUse));
    // Any other code in the system's own words, one line, without the full stop that ends it
    // (the error box adds one).
    for (const int code : {87, 1392, 1117}) { // invalid parameter, file corrupt, I/O device error
        const std::string other = systemErrorText(code);
        CHECK(!other.empty());
        CHECK(other.find('\n') == std::string::npos && other.find('\r') == std::string::npos);
        CHECK_EQ_ROW(other, other.ends_with(".") || other.ends_with("\u3002"), false);
    }
}

// The results file or a saved table held open by a spreadsheet: said to be in use, with
// the file kept as it was.
TEST_CASE("a file another program holds open")
{
    const portable_test::TemporaryFolder folder;
    const std::string path = folder.path("1回目.csv");
    replaceFile({'o', 'l', 'd'}, path);
    HANDLE held = CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    CHECK(held != INVALID_HANDLE_VALUE);
    try {
        ResultsFile file(path);
        CHECK(false);
    } catch (const EResultsFileOpenError& e) {
        CHECK_EQ(e.Message(), "ファイル " + path + " を開けません");
        CHECK_EQ(e.reason(), std::string(inUse));
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        replaceFile({'n', 'e', 'w'}, path);
        CHECK(false);
    } catch (const EWriteError& e) {
        CHECK_EQ(e.Message(), "ファイル " + path + " に書き込めません（" + inUse + "）");
    }
    // Tried again for a while (a virus scanner lets go soon), not for long.
    const auto waited = std::chrono::steady_clock::now() - start;
    CHECK(waited >= std::chrono::milliseconds(400) && waited < std::chrono::seconds(5));
    // The test picture likewise, with the box's words for a picture.
    try {
        saveBmp(TBitmap(), path);
        CHECK(false);
    } catch (const EWriteError& e) {
        CHECK_EQ(e.Message(), "ストリームへの書き込みエラー: ファイル " + path + " に書き込めません（" + inUse + "）");
    }
    CloseHandle(held);
    CHECK_EQ(portable_test::fileBytes(path), std::string("old"));
    // No temporary file left beside it.
    const long entries = static_cast<long>(std::distance(
        std::filesystem::directory_iterator(pathFromUtf8(path).parent_path()), std::filesystem::directory_iterator()));
    CHECK_EQ(entries, 1L);

    // Let go while the replace waits: the new file replaces the old one.
    held = CreateFileW(wideFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    std::thread lettingGo([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        CloseHandle(held);
    });
    replaceFile({'n', 'e', 'w'}, path);
    lettingGo.join();
    CHECK_EQ(portable_test::fileBytes(path), std::string("new"));
}

// The temporary file of a replace is hidden until it is complete; the file it becomes is not.
TEST_CASE("a replace's temporary file hidden from Explorer")
{
    const portable_test::TemporaryFolder folder;
    const std::string temporary = folder.path("part");
    OutputFile file;
    CHECK_EQ(file.open(temporary, OutputFile::Mode::Temporary), 0);
    CHECK((GetFileAttributesW(wideFromUtf8(temporary).c_str()) & FILE_ATTRIBUTE_HIDDEN) != 0);
    CHECK_EQ(file.reveal(), 0);
    CHECK_EQ(file.close(), 0);
    CHECK((GetFileAttributesW(wideFromUtf8(temporary).c_str()) & FILE_ATTRIBUTE_HIDDEN) == 0);

    const std::string saved = folder.path("table.csv");
    replaceFile({'x'}, saved);
    const DWORD attributes = GetFileAttributesW(wideFromUtf8(saved).c_str());
    CHECK(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) == 0);
}

// A name with a stream after its drive letter is refused before anything is written.
TEST_CASE("a results file name that reaches a data stream")
{
    const portable_test::TemporaryFolder folder;
    const std::string base = folder.path("a.csv");
    CHECK(namesDataStream(base + ":x"));
    CHECK(!namesDataStream(base));
    try {
        ResultsFile file(base + ":x");
        CHECK(false);
    } catch (const EResultsFileOpenError& e) {
        CHECK_EQ(e.Message(), "ファイル " + base + ":x を作成できません");
        CHECK_EQ(e.reason(), std::string("ファイル名に「:」は使えません"));
    }
    CHECK(GetFileAttributesW(wideFromUtf8(base).c_str()) == INVALID_FILE_ATTRIBUTES);
}

// A path of more than 260 characters: recorded into, replaced and read back, also where the
// system's long paths are off.
TEST_CASE("a results file and a saved table deep in a folder tree")
{
    const portable_test::TemporaryFolder folder;
    std::string deep = folder.path("");
    for (int level = 0; level < 6; ++level) {
        deep += std::string(50, static_cast<char>('a' + level)) + "\\";
        CHECK(CreateDirectoryW(widePathFromUtf8(deep).c_str(), nullptr) != 0);
    }
    const std::string results = deep + "結果.csv";
    const std::string table = deep + "表.csv";
    CHECK(results.size() > 300);
    {
        ResultsFile file(results);
    }
    CHECK_EQ(portable_test::fileBytes(results).substr(0, 3), std::string("\xEF\xBB\xBF"));
    replaceFile({'o', 'l', 'd'}, table);
    replaceFile({'n', 'e', 'w'}, table);
    CHECK_EQ(portable_test::fileBytes(table), std::string("new"));
    CHECK(fileStatus(table).exists);
    // A short path is handed on exactly as it was.
    CHECK(widePathFromUtf8("a.csv") == L"a.csv");
    // The tree goes, so that the temporary folder can be removed.
    for (const std::string& file : {results, table})
        DeleteFileW(widePathFromUtf8(file).c_str());
    while (deep.size() > folder.path("").size()) {
        RemoveDirectoryW(widePathFromUtf8(deep).c_str());
        deep.erase(deep.find_last_of('\\', deep.size() - 2) + 1);
    }
}
