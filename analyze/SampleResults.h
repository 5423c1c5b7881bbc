#pragma once
// The sample results file of the guide (docs/sample-results.csv): a small class's
// judgments drawn from known psychometric functions with a fixed seed, so that the file
// can be made again byte for byte.
#include <string>

std::string sampleResultsText();
