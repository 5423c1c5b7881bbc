/*
 * Holds the harness's shared state and its main. Each TEST_CASE's static Registration appends to
 * cases() before main starts. fail() adds to one file-wide failure count and prints the file name
 * and line. main reads that count before and after each case to decide whether the case passed.
 * The folder, file and fingerprint helpers go through the platform's UTF-8 path and file
 * functions.
 */
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/CommandLine.h"
#include "platform/OutputFile.h"
#include "platform/ProcessInfo.h"
#include "platform/ReadFile.h"
#include "platform/Utf8Path.h"
#include "tests/portable/PortableTest.h"

namespace portable_test {

namespace {
int failures = 0;
}

std::vector<Case>& cases()
{
    // A function-local static is built on first use, so registrations made by other files' static
    // initialisers find it ready whatever the order of initialisation.
    static std::vector<Case> all;
    return all;
}

void fail(const char* file, int line, const std::string& what)
{
    ++failures;
    std::cout << "  FAIL " << std::filesystem::path(file).filename().string() << ":" << line << ": " << what << "\n";
}

TemporaryFolder::TemporaryFolder()
{
    // The process id separates concurrent runs, and the counter separates several folders within
    // one run.
    static int made = 0;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("mullerlyer-portable-" + std::to_string(currentProcessId()) + "-" +
                                          std::to_string(++made));
    std::filesystem::create_directories(folder);
    folder_ = utf8FromPath(folder);
}

TemporaryFolder::~TemporaryFolder()
{
    // Errors are collected and ignored so that the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(pathFromUtf8(folder_), ignored);
}

std::string TemporaryFolder::path(const std::string& name) const
{
    return utf8FromPath(pathFromUtf8(folder_) / pathFromUtf8(name));
}

std::string fileBytes(const std::string& path)
{
    std::string text;
    readRegularFile(path, text);
    return text;
}

void writeBytes(const std::string& path, std::string_view bytes)
{
    OutputFile file;
    if (file.open(path, OutputFile::Mode::Replace) != 0 || file.writeAll(bytes.data(), bytes.size()) != 0 ||
        file.close() != 0)
        fail(__FILE__, __LINE__, "cannot write " + path);
}

std::uint64_t fnv1a(std::string_view bytes)
{
    // These are the 64-bit FNV-1a offset basis and prime; each byte is xored in before the
    // multiply.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace portable_test

// Runs every case, or the cases named; prints each one's name and its failures.
int main(int argc, char** argv)
{
    useBinaryStandardStreams();
    const std::vector<std::string> names = commandArguments(argc, argv);
    int ran = 0, failed = 0;
    for (const portable_test::Case& c : portable_test::cases()) {
        if (!names.empty() && std::find(names.begin(), names.end(), c.name) == names.end())
            continue;
        const int before = portable_test::failures;
        try {
            c.run();
        } catch (const std::exception& e) {
            portable_test::fail(__FILE__, __LINE__, std::string("exception: ") + e.what());
        }
        ++ran;
        const bool passed = portable_test::failures == before;
        failed += passed ? 0 : 1;
        std::cout << (passed ? "PASS " : "FAIL ") << c.name << "\n";
    }
    std::cout << ran << " cases, " << failed << " failed\n";
    // A run that matched no case also exits with 1, so a misspelled case name is not reported as
    // success.
    return ran == 0 || failed > 0 ? 1 : 0;
}
