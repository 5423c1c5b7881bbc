/*
 * Turns a ConditionResult into the table's text cells in the order of Column, which matches the
 * header texts. An absent optional value gives an empty cell, and every branch pushes one cell per
 * column so that the cells stay under their headers.
 */
#include "analysisform/ConditionTableText.h"

#include "plot/FigureCaption.h"

namespace {

// Count is the number of columns (13), used to reserve the row; isNumberColumn relies on Levels
// through Fit lying together in this order.
enum Column { Kind, Settings, Observer, Levels, Judgments, Pse, PseInterval, Jnd, Illusion, IllusionPercent, Deviance, Fit, Flags, Count };

std::string optionalFixed(const std::optional<double>& value, int decimals)
{
    return value ? formatFixed(*value, decimals) : std::string();
}

std::string optionalSigned(const std::optional<double>& value, int decimals)
{
    return value ? formatSigned(*value, decimals) : std::string();
}

std::string intervalText(const std::optional<Interval>& interval)
{
    // Both ends to one decimal, joined by 〜.
    return interval ? formatFixed(interval->low, 1) + "〜" + formatFixed(interval->high, 1) : std::string();
}

} // namespace

std::vector<std::string> conditionTableHeaderTexts()
{
    return {"図形",          "設定",     "観察者",    "水準",      "判断",        "PSE (px)", "PSE 95 % 区間",
            "JND (px)",      "錯視 (px)", "錯視 (%)", "逸脱度 (df)", "適合 p",      "注記"};
}

std::vector<std::string> conditionTableRowTexts(const ConditionResult& c, const std::vector<StimulusValue>& values)
{
    std::vector<std::string> row;
    row.reserve(Count);
    row.push_back(figureKindCaption(c.key.figure.kind));
    row.push_back(stimulusText(c.key, values));
    row.push_back(c.key.observer);
    row.push_back(std::to_string(c.levels.size()));
    row.push_back(std::to_string(c.judgments));
    // Both branches push two cells, the PSE and its interval column, so the later columns keep
    // their place.
    if (c.pse) {
        row.push_back(formatFixed(*c.pse, 1));
        row.push_back(intervalText(c.pseCi));
    } else {
        // Where the slope is not determined, the interval the 50 % point must lie in.
        row.push_back("未定");
        row.push_back(c.pseBracket ? bracketText(*c.pseBracket) : std::string());
    }
    row.push_back(optionalFixed(c.jnd, 1));
    row.push_back(optionalSigned(c.illusion, 1));
    row.push_back(optionalSigned(c.illusionPercent, 1));
    // The deviance to two decimals, then its degrees of freedom in parentheses, e.g. "12.34 (5)".
    row.push_back(c.deviance ? formatFixed(*c.deviance, 2) + " (" + std::to_string(c.df) + ")" : std::string());
    row.push_back(optionalFixed(c.pFit, 3));
    std::string notes = flagsText(c.flags);
    if (c.bootstrapFailures > 0)
        notes += (notes.empty() ? "" : "、") + std::string("再標本の失敗 ") + std::to_string(c.bootstrapFailures);
    row.push_back(notes);
    return row;
}

bool isNumberColumn(int column)
{
    // Both ends inclusive: the PSE interval and the deviance cells are aligned right too, while
    // the figure, settings, observer and notes are not.
    return column >= Levels && column <= Fit;
}
