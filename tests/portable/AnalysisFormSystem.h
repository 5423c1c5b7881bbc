#pragma once
// What the analysis window's tests ask of the system they run on, answered in a file per
// system (test_portable_analysisform_posix.cpp, …_windows.cpp).
#include <string>

// Whether the calling thread runs only on idle time.
bool runsWhenIdle();

// A file name in a folder that names the same file as `name` there, spelled otherwise.
std::string otherSpellingOf(const std::string& name);
