#include "plot/ResultText.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "plot/FigureCaption.h"
#include "report/FlagWords.h"

namespace {

struct ValueText {
    StimulusValue value;
    std::int32_t FigureValues::*field; // null for the bar's height, which is not a figure value
    const char* label;
    const char* unit;
};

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
        const bool differs = std::any_of(conditions.begin(), conditions.end(), [&](const ConditionResult& c) {
            return valueOf(c.key, text) != valueOf(conditions.front().key, text);
        });
        if (text.value == StimulusValue::LineLength || differs)
            values.push_back(text.value);
    }
    return values;
}

QString stimulusText(const ConditionKey& key, const std::vector<StimulusValue>& values)
{
    QStringList parts;
    for (const ValueText& text : valueTexts) {
        if (std::find(values.begin(), values.end(), text.value) != values.end())
            parts << QStringLiteral("%1 %2%3").arg(QString::fromUtf8(text.label)).arg(valueOf(key, text)).arg(
                         QString::fromUtf8(text.unit));
    }
    return parts.join(QStringLiteral(" · "));
}

QString conditionTitle(const ConditionKey& key)
{
    const QString caption = figureKindCaption(key.figure.kind);
    if (key.observer.empty())
        return caption;
    return caption + QStringLiteral("　観察者 ") + QString::fromStdString(key.observer);
}

QString formatFixed(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // A value that rounds to zero is written without a sign.
    if (text.startsWith('-') && text.mid(1).toDouble() == 0)
        text.remove(0, 1);
    return text;
}

QString formatSigned(double value, int decimals)
{
    const QString text = formatFixed(value, decimals);
    return text.startsWith('-') ? text : QStringLiteral("+") + text;
}

QString bracketText(const Bracket& bracket)
{
    if (bracket.low && bracket.high)
        return QStringLiteral("%1〜%2 px の間").arg(formatFixed(*bracket.low, 0), formatFixed(*bracket.high, 0));
    if (bracket.high)
        return QStringLiteral("%1 px 未満").arg(formatFixed(*bracket.high, 0));
    if (bracket.low)
        return QStringLiteral("%1 px 超").arg(formatFixed(*bracket.low, 0));
    return QStringLiteral("範囲不明");
}

QString flagsText(const std::vector<std::string>& flags)
{
    return QString::fromStdString(flagsWords(flags));
}

QString pseSummary(const ConditionResult& condition)
{
    if (!condition.pse) {
        if (condition.pseBracket)
            return QStringLiteral("PSE 未定（%1）").arg(bracketText(*condition.pseBracket));
        return QStringLiteral("PSE 未定");
    }
    QString text = QStringLiteral("PSE %1 px").arg(formatFixed(*condition.pse, 1));
    QStringList illusion;
    if (condition.illusion)
        illusion << formatSigned(*condition.illusion, 1) + QStringLiteral(" px");
    if (condition.illusionPercent)
        illusion << formatSigned(*condition.illusionPercent, 1) + QStringLiteral(" %");
    if (!illusion.isEmpty())
        text += QStringLiteral("（錯視 %1）").arg(illusion.join(QStringLiteral(", ")));
    return text;
}
