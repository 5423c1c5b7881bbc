#pragma once
// The analysis the window shows: the default options (logistic, no lapse rate, 2,000 bootstrap
// samples, seed 1), as `mullerlyer-analyze` without options, by the given fitting method.
#include <vector>

#include "analysis/Analysis.h"

// On the calling thread alone: the fit never takes a core from an answer.
AnalysisResult analyseWithDefaultOptions(const std::vector<Judgment>& judgments, FitMethod method);
