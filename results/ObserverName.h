#pragma once
// The rule for an observer's name. The name goes into every row of the results file and into
// the analysis's CSV, and a spreadsheet takes a field that begins with =, +, -, @, a tab or a
// carriage return for a formula: such a name is refused wherever it is given.
#include <optional>
#include <string>

// The message that refuses the name, or nothing for a name that may be used (also empty).
std::optional<std::string> observerNameProblem(const std::string& name);
