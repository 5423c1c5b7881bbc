#pragma once
// The words and numbers of an analysis as the plot, the analysis window's table and its
// files show them.
#include <optional>
#include <string>
#include <vector>

#include "analysis/Analysis.h"

// A stimulus value that can tell conditions apart, besides the figure kind and the observer.
enum class StimulusValue {
    LineLength,
    LineWidth,
    FrameGray,
    FillGray,
    FrameWidth,
    FinWidth,
    FinGray,
    FinLength,
    FinAngle,
    PairGap,
    CompHeight,
};

// The values whose settings differ between the conditions, in the order above. The main
// line's length is always among them: the illusion is measured against it.
std::vector<StimulusValue> valuesThatDiffer(const std::vector<ConditionResult>& conditions);

// "主線 150 px · 矢羽の角度 30°": the given values of the condition.
std::string stimulusText(const ConditionKey& key, const std::vector<StimulusValue>& values);

// "内向図形のみ　観察者 山田"; without the observer where none was entered.
std::string conditionTitle(const ConditionKey& key);

// A number with a fixed count of decimals ("158.2", locale-free), a tie rounded away from zero, and with its sign always written ("+8.2").
std::string formatFixed(double value, int decimals);
std::string formatSigned(double value, int decimals);

// "150〜160 px の間", "100 px 未満", "200 px 超", or "範囲不明" where both ends are open.
std::string bracketText(const Bracket& bracket);

// The flags in the Japanese words of the command's table (flagsWords), joined by "、":
// people read them here; the flag names stay in the CSV and JSON files.
std::string flagsText(const std::vector<std::string>& flags);

// "PSE 158.2 px（錯視 +8.2 px, +5.5 %）", or where the PSE is not determined
// "PSE 未定（150〜160 px の間）".
std::string pseSummary(const ConditionResult& condition);
