// The results file on every system: appended row by row, its header checked, a second run
// appended after the first, a Japanese file name, file identity, the recovery file and the
// reader.
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/DataStreamName.h"
#include "platform/SystemError.h"
#include "platform/Utf8Prefix.h"
#include "platform/Utf8Path.h"
#include "results/FileIdentity.h"
#include "results/RecoveryFile.h"
#include "results/ResultsCsv.h"
#include "results/ResultsFile.h"
#include "runtime/Exceptions.h"
#include "stimulus/BmpExport.h"
#include "stimulus/FileReplace.h"
#include "tests/portable/PortableTest.h"
#include "tests/results/ResultsTestSupport.h"

using portable_test::fileBytes;
using portable_test::TemporaryFolder;

TEST_CASE("results file appended, a second run after the first")
{
    const TemporaryFolder folder;
    // A name with Japanese characters and a space: UTF-8 inside the program on every system.
    for (const std::string name : {"run1.csv", "判断 テスト.csv"}) {
        const std::string path = folder.path(name);
        {
            // A new file gets the start of a results file on construction, before any append, as
            // the check just below shows; the inner scope ends the object so the file is then
            // reopened afresh.
            ResultsFile file(path);
            CHECK_EQ_ROW(name, fileBytes(path), resultsFileStart());
            file.append(resultsRow(numberedJudgment(1)));
            file.append(resultsRow(numberedJudgment(2)));
        }
        {
            // Opened on a results file that already exists, the start is not written again and the
            // row goes after rows 1 and 2.
            ResultsFile second(path);
            second.append(resultsRow(numberedJudgment(3)));
        }
        CHECK_EQ_ROW(name, fileBytes(path), resultsFileStart() + resultsRow(numberedJudgment(1)) +
                                               resultsRow(numberedJudgment(2)) + resultsRow(numberedJudgment(3)));
        const std::vector<Judgment> read = readResultsFile(path);
        CHECK_EQ_ROW(name, read.size(), std::size_t(3));
        if (read.size() == 3)
            CHECK_EQ_ROW(name, read[2] == numberedJudgment(3), true);
    }
}

TEST_CASE("a file that is not a results file is refused untouched")
{
    const TemporaryFolder folder;
    const std::string path = folder.path("notes.csv");
    portable_test::writeBytes(path, "a,b\r\n1,2\r\n");
    // The first line is not the results header, so the constructor must throw; CHECK(false) runs
    // only if it does not, and the bytes checked afterwards show nothing was written.
    try {
        ResultsFile file(path);
        CHECK(false);
    } catch (const ENotResultsFile& e) {
        CHECK_EQ(e.Message(), "ファイル " + path +
                                  " は結果ファイルではありません（1 行目が結果ファイルの見出しと違います）。何も書き込んでいません");
    }
    CHECK_EQ(fileBytes(path), std::string("a,b\r\n1,2\r\n"));
}

TEST_CASE("a row cut short gets its line end before the next run's rows")
{
    const TemporaryFolder folder;
    const std::string path = folder.path("cut.csv");
    const std::string whole = resultsRow(numberedJudgment(1));
    // The first 40 bytes of row 2 with no line end, as a file left by a run stopped mid-row.
    const std::string cut = resultsRow(numberedJudgment(2)).substr(0, 40);
    portable_test::writeBytes(path, resultsFileStart() + whole + cut);
    {
        ResultsFile file(path);
        // The append first ends the cut line with CR LF so row 3 starts a line of its own, as the
        // expected bytes below spell out.
        file.append(resultsRow(numberedJudgment(3)));
    }
    CHECK_EQ(fileBytes(path), resultsFileStart() + whole + cut + "\r\n" + resultsRow(numberedJudgment(3)));
    const ResultsRead read = readResultsFileWithWarnings(path);
    CHECK_EQ(read.judgments.size(), std::size_t(2));
    CHECK_EQ(read.warnings.size(), std::size_t(1));
    if (!read.warnings.empty())
        CHECK_EQ(read.warnings[0], "結果ファイル " + path + " の 3 行目: 途中で切れた行を読み飛ばしました");
}

TEST_CASE("the reader names the file, the line and the column of a fault")
{
    const TemporaryFolder folder;
    const std::string path = folder.path("壊れた.csv");
    std::string row = resultsRow(numberedJudgment(1));
    // Five characters swapped for five, so the later fields keep their places; the row must hold
    // ",150,", since a failed find gives npos and replace then throws std::out_of_range.
    row.replace(row.find(",150,"), 5, ",15x,");
    portable_test::writeBytes(path, resultsFileStart() + row);
    try {
        readResultsFile(path);
        CHECK(false);
    } catch (const EResultsFormat& e) {
        CHECK_EQ(e.line(), std::size_t(2));
        CHECK_EQ(e.column(), std::size_t(7));
        CHECK(e.Message().find(path) != std::string::npos);
    }
    try {
        readResultsFile(folder.path("無い.csv"));
        CHECK(false);
    } catch (const EFOpenError& e) {
        CHECK_EQ(e.Message(), "ファイル " + folder.path("無い.csv") + " を開けません");
    }
}

TEST_CASE("file identity")
{
    const TemporaryFolder folder;
    const std::string a = folder.path("判断 テスト.csv");
    const std::string b = folder.path("other.csv");
    { ResultsFile file(a); }
    portable_test::writeBytes(b, "x");
    CHECK(sameFile(a, a));
    // Another spelling of the same path.
    CHECK(sameFile(a, folder.path(".") + "/" + "判断 テスト.csv"));
    CHECK(!sameFile(a, b));
    // A missing file is neither the same file nor a results file, and neither call throws on it.
    CHECK(!sameFile(a, folder.path("missing.csv")));
    CHECK(isResultsFile(a));
    CHECK(!isResultsFile(b));
    CHECK(!isResultsFile(folder.path("missing.csv")));
}

TEST_CASE("the recovery file's name beside the results file")
{
    const TemporaryFolder folder;
    const std::string results = folder.path("判断.csv");
    const std::vector<Judgment> judgments{numberedJudgment(1), numberedJudgment(2)};
    const auto now = std::chrono::system_clock::now();
    const std::string first = writeRecoveryFile(results, judgments, now, folder.path("data"));
    // The same time twice: the second call finds the first name taken and adds -2.
    const std::string second = writeRecoveryFile(results, judgments, now, folder.path("data"));
    const std::string prefix = folder.path("判断.recovered-");
    CHECK_EQ(first.substr(0, prefix.size()), prefix);
    // <name>.recovered-YYYYMMDD-HHMMSS.csv, then -2 for the same second.
    const std::string stamp = first.substr(prefix.size());
    // 19 characters: 8 of date, a dash, 6 of time, then ".csv"; the guard keeps the indexes below
    // inside the stamp.
    CHECK_EQ(stamp.size(), std::string("20261217-103000.csv").size());
    if (stamp.size() == 19) {
        CHECK_EQ(stamp[8], '-');
        // Past 8 + 1 + 6 = 15 characters only the extension is left.
        CHECK_EQ(stamp.substr(15), std::string(".csv"));
        // Dropping the 4 characters of ".csv" from the first name and adding "-2.csv" gives the
        // second.
        CHECK_EQ(second, first.substr(0, first.size() - 4) + "-2.csv");
    }
    CHECK(readResultsFile(first) == judgments);
    // Where the results file's folder is missing, the data folder (made) takes it.
    const std::string elsewhere =
        writeRecoveryFile(folder.path("無い/run1.csv"), judgments, now, folder.path("データ"));
    CHECK_EQ(elsewhere.substr(0, folder.path("データ").size()), folder.path("データ"));
    CHECK(readResultsFile(elsewhere) == judgments);
}

// The reasons for a failed file, in the same Japanese words on both systems: through the real
// calls where a test can cause them, by the system's codes otherwise.
TEST_CASE("the reasons for a failed file")
{
    const TemporaryFolder folder;
    const std::string missing = folder.path("無い/run1.csv");
    try {
        ResultsFile file(missing);
        CHECK(false);
    } catch (const EResultsFileOpenError& e) {
        CHECK_EQ(e.Message(), "ファイル " + missing + " を作成できません");
        CHECK_EQ(e.reason(), std::string("フォルダーがありません"));
    }
    try {
        saveFile({'x'}, folder.path("無い/stimulus.bmp"));
        CHECK(false);
    } catch (const EFCreateError&) {
    }
    try {
        replaceFile({'x'}, folder.path("無い/plot.png"));
        CHECK(false);
    } catch (const EFCreateError& e) {
        CHECK_EQ(e.Message(), "ファイル " + folder.path("無い/plot.png") + " を作成できません");
    }
    // diskFullError() gives this system's disk-full code, which has to turn into the same words on
    // both systems.
    CHECK_EQ(systemErrorText(diskFullError()), std::string("ディスクに空きがありません"));
    // The system's own codes: test_portable_results_posix.cpp or …_windows.cpp.
}

// A file that was there and cannot be opened is said so; only a new one cannot be created.
TEST_CASE("a results file that cannot be opened, and one that cannot be created")
{
    const TemporaryFolder folder;
    const std::string existing = folder.path("フォルダー.csv");
    // A folder under the file's name: the path exists but cannot be opened as a file, so the
    // message says it cannot be opened rather than created.
    std::filesystem::create_directory(pathFromUtf8(existing));
    try {
        ResultsFile file(existing);
        CHECK(false);
    } catch (const EFCreateError& e) {
        CHECK_EQ(e.Message(), "ファイル " + existing + " を開けません");
    }
}

// A ":" after the drive letter names a stream inside another file on Windows.
TEST_CASE("names that reach a file's data stream")
{
    struct Row {
        const char* path;
        bool stream;
    };
    // "c:a.csv" is a drive-relative name with its colon right after a drive letter, so no stream;
    // "1:a.csv" has a digit there, so it counts; the long-path prefix is looked past; a colon in a
    // folder name counts; the empty name has none.
    const Row rows[] = {
        {"a.csv", false},
        {"C:\\data\\a.csv", false},
        {"c:a.csv", false},
        {"\\\\?\\C:\\data\\a.csv", false},
        {"\\\\server\\share\\a.csv", false},
        {"a.csv:x", true},
        {"C:\\data\\a.csv:x", true},
        {"C:\\data\\a.csv::$DATA", true},
        {"\\\\?\\C:\\data\\a.csv:x", true},
        {"1:a.csv", true},
        {"C:\\da:ta\\a.csv", true},
        {"", false},
    };
    // hasDataStreamColon looks at the text only, so the Windows rule is checked here on every
    // system.
    for (const Row& row : rows)
        CHECK_EQ_ROW(row.path, hasDataStreamColon(row.path), row.stream);
}

// A console is written in whole characters: a buffer that ends inside one keeps its bytes.
TEST_CASE("text handed on in whole UTF-8 characters")
{
    struct Row {
        const char* name;
        std::string bytes;
        std::size_t whole;
    };
    const std::string kanji = "判"; // three bytes
    const std::string emoji = "\xF0\x9F\x98\x80"; // four bytes
    // wholeUtf8Length counts bytes up to the end of the last complete character, holding back only
    // a character cut off at the end: "a" and two of the kanji's three bytes give 1. A stray
    // continuation byte or 0xFF is not held back, so those rows give 2, and CR LF after the kanji
    // gives 3 + 2 = 5.
    const Row rows[] = {
        {"empty", "", 0},
        {"ASCII", "abc", 3},
        {"a whole kanji", "a" + kanji, 4},
        {"a kanji missing one byte", "a" + kanji.substr(0, 2), 1},
        {"a kanji missing two bytes", "ab" + kanji.substr(0, 1), 2},
        {"two-byte character cut", "x\xC3", 1},
        {"a whole four-byte character", emoji, 4},
        {"a four-byte character missing one", "1" + emoji.substr(0, 3), 1},
        {"a stray continuation byte", "a\x80", 2},
        {"a byte that begins nothing", "a\xFF", 2},
        {"CR LF after a kanji", kanji + "\r\n", 5},
    };
    for (const Row& row : rows)
        CHECK_EQ_ROW(row.name, wholeUtf8Length(row.bytes.data(), row.bytes.size()), row.whole);
}
