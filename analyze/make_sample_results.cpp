// Writes the guide's sample results file to standard output:
//   build/analyze/make-sample-results > docs/sample-results.csv
#include <iostream>

#include "analyze/SampleResults.h"

int main()
{
    std::cout << sampleResultsText();
    return std::cout ? 0 : 1;
}
