// Apart from the rest, so that a program which gives the window its own analysis (the tests)
// needs no fitting code.
#include "analysisform/DefaultAnalysis.h"

AnalysisResult analyseWithDefaultOptions(const std::vector<Judgment>& judgments, FitMethod method)
{
    AnalysisOptions options;
    options.threads = 1;
    options.method = method;
    return analyse(judgments, options);
}
