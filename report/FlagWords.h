#pragma once
// The Japanese words for the analysis's flags, as people read them in the command's table,
// the analysis window's table and the plot. The flag names themselves (lower_snake) stay in
// CSV and JSON, where scripts read them.
#include <string>
#include <string_view>
#include <vector>

// The words for one flag; an unknown flag as it is.
std::string flagWords(std::string_view flag);

// The words for every flag, joined by "、".
std::string flagsWords(const std::vector<std::string>& flags);
