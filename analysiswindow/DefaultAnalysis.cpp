// Apart from the window, so that a program which gives the window its own analysis (the
// tests) needs no fitting code.
#include "analysiswindow/AnalysisWindow.h"

AnalysisResult analyseWithDefaultOptions(const std::vector<Judgment>& judgments)
{
    return analyse(judgments, AnalysisOptions{});
}
