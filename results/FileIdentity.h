#pragma once
// What a file on disk is, for the saves that must never replace the judgments: whether two
// names lead to one file (a link, another spelling of the path), and whether a file is a
// results file, by its first line.
#include <string>

// True when both names lead to the same existing file (device and inode), whatever the
// spelling of the paths; false when either does not exist.
bool sameFile(const std::string& a, const std::string& b);

// True when the file begins with the results header, with or without the byte order mark.
// A file that cannot be read, or does not exist, is not one.
bool isResultsFile(const std::string& path);
