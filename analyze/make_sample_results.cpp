// Writes the guide's sample results file to standard output:
//   build/analyze/make-sample-results > docs/sample-results.csv
#include <iostream>

#include "analyze/SampleResults.h"
#include "platform/CommandLine.h"

int main()
{
    // The file's CR LF line ends as they are, also on Windows.
    useBinaryStandardStreams();
    std::cout << sampleResultsText();
    return std::cout ? 0 : 1;
}
