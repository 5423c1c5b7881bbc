#pragma once
// A small test harness in plain C++, for the tests that run on Linux and, cross-built, on
// Windows under wine, where Qt Test is not available. A case is a function registered by
// name; CHECK and CHECK_EQ record a failure with the file and line and go on; the main
// (PortableTestMain.cpp) runs every case, or those named on its command line, and exits
// with 1 when any check failed.
#include <cstdint>
#include <functional>
#include <iomanip>
#include <type_traits>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace portable_test {

struct Case {
    std::string name;
    std::function<void()> run;
};

std::vector<Case>& cases();
void fail(const char* file, int line, const std::string& what);

struct Registration {
    Registration(const char* name, std::function<void()> run) { cases().push_back({name, std::move(run)}); }
};

template <typename T>
std::string shown(const T& value)
{
    std::ostringstream text;
    if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int8_t>)
        text << static_cast<int>(value);
    else if constexpr (std::is_floating_point_v<T>)
        text << std::setprecision(17) << value; // every bit of the value
    else
        text << value;
    return text.str();
}

template <typename A, typename B>
void checkEqual(const A& actual, const B& expected, const char* actualText, const char* expectedText,
                const char* file, int line, const std::string& row)
{
    if (actual == expected)
        return;
    fail(file, line,
         std::string(actualText) + " == " + expectedText + (row.empty() ? "" : " [" + row + "]") + "\n    actual:   " +
             shown(actual) + "\n    expected: " + shown(expected));
}

// A file or folder name for the tests' own files, unique to this run, in the system's
// temporary folder, as UTF-8; made fresh, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    // The path of a name inside the folder, UTF-8.
    std::string path(const std::string& name) const;

private:
    std::string folder_;
};

// The file's bytes ("" when it cannot be read).
std::string fileBytes(const std::string& path);
void writeBytes(const std::string& path, std::string_view bytes);

// 64-bit FNV-1a: a short fingerprint of a file's bytes, to compare with the Linux build's.
std::uint64_t fnv1a(std::string_view bytes);

} // namespace portable_test

#define PORTABLE_CONCAT2(a, b) a##b
#define PORTABLE_CONCAT(a, b) PORTABLE_CONCAT2(a, b)

// TEST_CASE("name") { … }
#define TEST_CASE(name)                                                                                          \
    static void PORTABLE_CONCAT(portableCase, __LINE__)();                                                      \
    static const portable_test::Registration PORTABLE_CONCAT(portableRegistration, __LINE__)(                  \
        name, &PORTABLE_CONCAT(portableCase, __LINE__));                                                        \
    static void PORTABLE_CONCAT(portableCase, __LINE__)()

#define CHECK(condition)                                                                                         \
    do {                                                                                                         \
        if (!(condition))                                                                                        \
            portable_test::fail(__FILE__, __LINE__, #condition);                                                 \
    } while (0)

#define CHECK_EQ(actual, expected) portable_test::checkEqual((actual), (expected), #actual, #expected, __FILE__, __LINE__, "")

// In a loop over a table's rows: the row's name goes into the failure's text.
#define CHECK_EQ_ROW(row, actual, expected)                                                                      \
    portable_test::checkEqual((actual), (expected), #actual, #expected, __FILE__, __LINE__, (row))
