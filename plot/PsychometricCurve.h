#pragma once
// The fitted psychometric function of a condition:
// P("大" | x) = lapse + (1 - 2 lapse) F(intercept + slope x), F logistic or the cumulative normal.
#include <optional>

#include "analysis/Analysis.h"

// F at z for the model.
double psychometricBase(PsychometricModel model, double z);

// Whether the fit determined the function: an intercept and a slope.
bool hasFittedCurve(const ConditionResult& condition);

// P("大") at a comparison length, or nothing where the function is not determined.
std::optional<double> fittedProportion(const ConditionResult& condition, double compLength);
