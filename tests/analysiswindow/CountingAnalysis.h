#pragma once
// An analysis for the window's tests and benchmark: it groups and counts the judgments as the
// real one does, and gives every condition the same made-up function (the PSE 10 px above the
// test line) instead of fitting one.
#include <map>
#include <string>
#include <vector>

#include "analysis/Analysis.h"

inline AnalysisResult countingAnalysis(const std::vector<Judgment>& judgments, FitMethod = FitMethod::MaximumLikelihood)
{
    std::map<ConditionKey, std::map<std::int32_t, LevelTally>> counts;
    for (const Judgment& j : judgments) {
        LevelTally& level = counts[ConditionKey{j.observer, j.figure, j.compHeight}][j.compLength];
        level.compLength = j.compLength;
        ++level.n;
        level.longer += j.longer;
    }
    AnalysisResult result;
    for (const auto& [key, levels] : counts) {
        ConditionResult c;
        c.key = key;
        for (const auto& [length, level] : levels) {
            c.levels.push_back(level);
            c.judgments += level.n;
        }
        c.pse = key.figure.lineLength + 10.0;
        c.slope = -0.2;
        c.intercept = 0.2 * *c.pse;
        c.pseCi = Interval{*c.pse - 5, *c.pse + 5};
        c.illusion = 10.0;
        c.illusionPercent = key.figure.lineLength ? 1000.0 / key.figure.lineLength : 0;
        result.conditions.push_back(c);
    }
    return result;
}

// The trial'th judgment of a series of eleven levels, 100 to 200 px, answered as an observer
// whose PSE is 160 would.
inline Judgment judgmentOf(std::int32_t kind, int trial, const std::string& observer = "")
{
    Judgment j;
    j.observer = observer;
    j.session = "session";
    j.series = trial / 11 + 1;
    j.trial = trial % 11 + 1;
    j.time = "2024-05-01T10:00:00.000+09:00";
    j.figure.kind = kind;
    j.figure.lineLength = 150;
    j.figure.lineWidth = 1;
    j.figure.fillGray = 255;
    j.figure.frameWidth = 1;
    j.figure.finWidth = 1;
    j.figure.finLength = 50;
    j.figure.finAngle = 30;
    j.figure.pairGap = 150;
    j.compLength = 100 + 10 * (trial * 7 % 11);
    j.compHeight = 1;
    j.longer = j.compLength < 160;
    j.rtMs = 500;
    return j;
}
