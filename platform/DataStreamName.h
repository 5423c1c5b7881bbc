#pragma once
// A name that reaches a file's alternate data stream (a.csv:x on Windows) instead of a file:
// whatever is written there is invisible in Explorer and in a folder's listing.
#include <string>

// Windows' rule, on every system so that it can be tested anywhere: a ":" anywhere but right
// after a drive letter at the start (C:\data\a.csv, also behind the \\?\ prefix).
bool hasDataStreamColon(const std::string& path);

// The rule where the system has streams (Windows); false on Linux, where ":" is a
// character like any other in a file's name.
bool namesDataStream(const std::string& path);
