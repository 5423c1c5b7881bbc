#pragma once
// Conditions as an analysis would give them, filled in by hand: the plot and the analysis
// window are tested apart from the fit itself.
#include <cmath>
#include <string>

#include "analysis/Analysis.h"

// Levels 100, 110, … 200 with perLevel judgments each, the "大" answers following a falling
// logistic function with its 50 % point at pse; the fit, interval and illusion set to match.
inline ConditionResult fittedCondition(std::int32_t kind, const std::string& observer, double pse,
                                       double slope = -0.2, std::int32_t lineLength = 150, int perLevel = 10)
{
    ConditionResult c;
    c.key.observer = observer;
    c.key.figure.kind = kind;
    c.key.figure.lineLength = lineLength;
    c.key.compHeight = 1;
    for (std::int32_t length = 100; length <= 200; length += 10) {
        const double p = 1 / (1 + std::exp(-slope * (length - pse)));
        c.levels.push_back({length, perLevel, int(std::lround(perLevel * p))});
        c.judgments += perLevel;
    }
    c.intercept = -slope * pse;
    c.slope = slope;
    c.pse = pse;
    c.pseCi = Interval{pse - 5, pse + 6};
    c.jnd = std::log(3.0) / std::abs(slope);
    c.illusion = pse - lineLength;
    c.illusionPercent = 100 * (pse - lineLength) / lineLength;
    c.deviance = 4.2;
    c.df = 9;
    return c;
}

// The same levels with every judgment "大" below the bracket and "小" above it: separated
// data, for which no slope is determined.
inline ConditionResult separatedCondition(std::int32_t kind, double bracketLow, double bracketHigh)
{
    ConditionResult c = fittedCondition(kind, "", 150);
    for (LevelTally& level : c.levels)
        level.longer = level.compLength <= bracketLow ? level.n : 0;
    c.intercept.reset();
    c.slope.reset();
    c.pse.reset();
    c.pseCi.reset();
    c.jnd.reset();
    c.illusion.reset();
    c.illusionPercent.reset();
    c.pseBracket = Bracket{bracketLow, bracketHigh};
    c.flags = {"complete_separation"};
    return c;
}

inline AnalysisResult resultOf(std::vector<ConditionResult> conditions)
{
    AnalysisResult result;
    result.conditions = std::move(conditions);
    return result;
}
