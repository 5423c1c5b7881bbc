/*
 * Turns an analysis's condition keys, PSE values and brackets into the Japanese labels and numbers
 * that people read. A table pairs each StimulusValue with a member pointer into FigureValues, a
 * label and a unit. valuesThatDiffer picks the rows that change across conditions, and
 * stimulusText then writes only those rows. formatFixed rounds from decimal digits written by
 * to_chars, so its output does not depend on the locale.
 */
#include "plot/ResultText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "plot/FigureCaption.h"
#include "report/FlagWords.h"
#include "report/NumberText.h"

namespace {

struct ValueText {
    StimulusValue value;
    std::int32_t FigureValues::*field; // null for the bar's height, which is not a figure value
    const char* label;
    const char* unit;
};

// The row order fixes the order of stimulusText's parts and of valuesThatDiffer's result;
// CompHeight has no member pointer and is read from the key itself.
const std::array<ValueText, 11> valueTexts = {{
    {StimulusValue::LineLength, &FigureValues::lineLength, "主線", " px"},
    {StimulusValue::LineWidth, &FigureValues::lineWidth, "主線の幅", " px"},
    {StimulusValue::FrameGray, &FigureValues::frameGray, "枠の明るさ", ""},
    {StimulusValue::FillGray, &FigureValues::fillGray, "中の明るさ", ""},
    {StimulusValue::FrameWidth, &FigureValues::frameWidth, "枠の太さ", " px"},
    {StimulusValue::FinWidth, &FigureValues::finWidth, "矢羽の太さ", " px"},
    {StimulusValue::FinGray, &FigureValues::finGray, "矢羽の明るさ", ""},
    {StimulusValue::FinLength, &FigureValues::finLength, "矢羽の長さ", " px"},
    {StimulusValue::FinAngle, &FigureValues::finAngle, "矢羽の角度", "°"},
    {StimulusValue::PairGap, &FigureValues::pairGap, "gap", " px"},
    {StimulusValue::CompHeight, nullptr, "比較刺激の縦", " px"},
}};

std::int32_t valueOf(const ConditionKey& key, const ValueText& text)
{
    return text.field ? key.figure.*text.field : key.compHeight;
}

} // namespace

std::vector<StimulusValue> valuesThatDiffer(const std::vector<ConditionResult>& conditions)
{
    std::vector<StimulusValue> values;
    for (const ValueText& text : valueTexts) {
        // Each value is compared with the first condition's; an empty list never reaches front,
        // because any_of then calls no predicate.
        const bool differs = std::any_of(conditions.begin(), conditions.end(), [&](const ConditionResult& c) {
            return valueOf(c.key, text) != valueOf(conditions.front().key, text);
        });
        // The main line's length is kept even when every condition shares it.
        if (text.value == StimulusValue::LineLength || differs)
            values.push_back(text.value);
    }
    return values;
}

std::string stimulusText(const ConditionKey& key, const std::vector<StimulusValue>& values)
{
    std::string parts;
    // Walks the table rather than the given list, so the order follows the table and a value
    // listed twice appears once.
    for (const ValueText& text : valueTexts) {
        if (std::find(values.begin(), values.end(), text.value) == values.end())
            continue;
        if (!parts.empty())
            parts += " · ";
        parts += std::string(text.label) + " " + std::to_string(valueOf(key, text)) + text.unit;
    }
    return parts;
}

std::string conditionTitle(const ConditionKey& key)
{
    const std::string caption = figureKindCaption(key.figure.kind);
    if (key.observer.empty())
        return caption;
    return caption + "　観察者 " + key.observer;
}

std::string formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return fixedText(value, decimals);
    // The exact decimal digits well past the last one shown, then rounded half away from
    // zero: a tie such as 158.25 shows as "158.3", as the window has always shown it.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals + 30);
    const std::string digits(buffer, written.ptr);
    const std::size_t point = digits.find('.');
    // With no decimals the point itself is dropped: 158.7 at 0 decimals keeps "158".
    std::string kept = digits.substr(0, decimals > 0 ? point + 1 + std::size_t(decimals) : point);
    // Only the first dropped digit decides: 158.74 at one decimal keeps "158.7", sees '4' and
    // leaves it.
    if (digits[point + 1 + std::size_t(decimals)] >= '5') {
        std::size_t i = kept.size();
        // The carry runs right to left, skips the point and turns 9s into 0s: 9.96 at one decimal
        // keeps "9.9", carries to "0.0", and the prefix below makes it "10.0".
        for (; i > 0; --i) {
            char& d = kept[i - 1];
            if (d == '.')
                continue;
            if (d != '9') {
                ++d;
                break;
            }
            d = '0';
        }
        if (i == 0)
            kept.insert(kept.begin(), '1');
    }
    // A value that rounds to zero is written without a sign.
    const bool zero = kept.find_first_not_of("0.") == std::string::npos;
    // The sign is put back after the magnitude is rounded, so ties go away from zero on both
    // sides: -158.25 gives "-158.3".
    return value < 0 && !zero ? "-" + kept : kept;
}

std::string formatSigned(double value, int decimals)
{
    const std::string text = formatFixed(value, decimals);
    // Zero and positive results get a "+", so -0.04 at one decimal reads "+0.0".
    return text.starts_with('-') ? text : "+" + text;
}

std::string bracketText(const Bracket& bracket)
{
    // The ends of the bracket are shown in whole pixels.
    if (bracket.low && bracket.high)
        return formatFixed(*bracket.low, 0) + "〜" + formatFixed(*bracket.high, 0) + " px の間";
    if (bracket.high)
        return formatFixed(*bracket.high, 0) + " px 未満";
    if (bracket.low)
        return formatFixed(*bracket.low, 0) + " px 超";
    return "範囲不明";
}

std::string flagsText(const std::vector<std::string>& flags)
{
    return flagsWords(flags);
}

std::string pseSummary(const ConditionResult& condition)
{
    if (!condition.pse) {
        if (condition.pseBracket)
            return "PSE 未定（" + bracketText(*condition.pseBracket) + "）";
        return "PSE 未定";
    }
    std::string text = "PSE " + formatFixed(*condition.pse, 1) + " px";
    std::string illusion;
    if (condition.illusion)
        illusion = formatSigned(*condition.illusion, 1) + " px";
    // The percentage is joined with ", " only after an absolute illusion; on its own it has no
    // separator.
    if (condition.illusionPercent)
        illusion += (illusion.empty() ? "" : ", ") + formatSigned(*condition.illusionPercent, 1) + " %";
    if (!illusion.empty())
        text += "（錯視 " + illusion + "）";
    return text;
}
