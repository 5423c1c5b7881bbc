#pragma once
// mullerlyer-analyze: reads results files, fits the psychometric function to every
// condition and writes the PSE, JND and illusion as a table, CSV or JSON.
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Exit statuses: 0 done; 1 a file that cannot be read or is not a results file, no
// judgments at all, or a plot that cannot be written (a Japanese message on err);
// 2 a usage error. `in` is read for the file name "-".
int runAnalyzeCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err);
