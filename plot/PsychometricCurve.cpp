/*
 * Evaluates a condition's fitted psychometric function at a comparison length, and gives nothing
 * unless both the intercept and the slope are finite.
 */
#include "plot/PsychometricCurve.h"

#include <cmath>

double psychometricBase(PsychometricModel model, double z)
{
    // The cumulative normal through erfc, which keeps its precision far into the lower tail.
    if (model == PsychometricModel::Normal)
        return 0.5 * std::erfc(-z / std::sqrt(2.0));
    // Written so that neither tail overflows.
    return z >= 0 ? 1 / (1 + std::exp(-z)) : std::exp(z) / (1 + std::exp(z));
}

bool hasFittedCurve(const ConditionResult& condition)
{
    return condition.intercept && condition.slope && std::isfinite(*condition.intercept) &&
           std::isfinite(*condition.slope);
}

std::optional<double> fittedProportion(const ConditionResult& condition, double compLength)
{
    if (!hasFittedCurve(condition))
        return std::nullopt;
    // With no lapse the result is plain F; at z = 0 it is 0.5 whatever the lapse.
    const double lapse = condition.lapse.value_or(0.0);
    const double z = *condition.intercept + *condition.slope * compLength;
    return lapse + (1 - 2 * lapse) * psychometricBase(condition.model, z);
}
