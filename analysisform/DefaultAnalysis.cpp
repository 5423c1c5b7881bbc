// Apart from the rest, so that a program which gives the window its own analysis (the tests)
// needs no fitting code.
#include "analysisform/DefaultAnalysis.h"

#include "analysisform/FitWorker.h"

AnalysisResult analyseWithDefaultOptions(const std::vector<Judgment>& judgments, FitMethod method)
{
    AnalysisOptions options;
    options.threads = 1;
    options.method = method;
    // On a fit's thread, the fit ends early once its window closes.
    options.cancelled = FitWorker::cancelledOfThisThread();
    return analyse(judgments, options);
}
