// Apart from the window, so that a program which gives the window its own analysis (the
// tests) needs no fitting code.
#include "analysiswindow/AnalysisWindow.h"

AnalysisResult analyseWithDefaultOptions(const std::vector<Judgment>& judgments, FitMethod method)
{
    // One thread: the fit never takes a core from an answer.
    AnalysisOptions options;
    options.threads = 1;
    options.method = method;
    return analyse(judgments, options);
}
