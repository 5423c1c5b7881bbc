#include "analysiswindow/ConditionTable.h"

#include "plot/FigureCaption.h"

namespace {

enum Column { Kind, Settings, Observer, Levels, Judgments, Pse, PseInterval, Jnd, Illusion, IllusionPercent, Deviance, Fit, Flags, Count };

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QString optionalFixed(const std::optional<double>& value, int decimals)
{
    return value ? text(formatFixed(*value, decimals)) : QString();
}

QString optionalSigned(const std::optional<double>& value, int decimals)
{
    return value ? text(formatSigned(*value, decimals)) : QString();
}

QString intervalText(const std::optional<Interval>& interval)
{
    return interval ? text(formatFixed(interval->low, 1) + "〜" + formatFixed(interval->high, 1)) : QString();
}

} // namespace

QStringList conditionTableHeaders()
{
    return {QStringLiteral("図形"),       QStringLiteral("設定"),        QStringLiteral("観察者"),
            QStringLiteral("水準"),       QStringLiteral("判断"),        QStringLiteral("PSE (px)"),
            QStringLiteral("PSE 95 % 区間"), QStringLiteral("JND (px)"),    QStringLiteral("錯視 (px)"),
            QStringLiteral("錯視 (%)"),   QStringLiteral("逸脱度 (df)"), QStringLiteral("適合 p"),
            QStringLiteral("注記")};
}

QStringList conditionTableRow(const ConditionResult& c, const std::vector<StimulusValue>& values)
{
    QStringList row;
    row.reserve(Count);
    row << text(figureKindCaption(c.key.figure.kind)) << text(stimulusText(c.key, values))
        << QString::fromStdString(c.key.observer) << QString::number(c.levels.size()) << QString::number(c.judgments);
    if (c.pse) {
        row << text(formatFixed(*c.pse, 1)) << intervalText(c.pseCi);
    } else {
        // Where the slope is not determined, the interval the 50 % point must lie in.
        row << QStringLiteral("未定") << (c.pseBracket ? text(bracketText(*c.pseBracket)) : QString());
    }
    row << optionalFixed(c.jnd, 1) << optionalSigned(c.illusion, 1) << optionalSigned(c.illusionPercent, 1);
    row << (c.deviance ? QStringLiteral("%1 (%2)").arg(text(formatFixed(*c.deviance, 2))).arg(c.df) : QString());
    row << optionalFixed(c.pFit, 3);
    QString notes = text(flagsText(c.flags));
    if (c.bootstrapFailures > 0)
        notes += (notes.isEmpty() ? QString() : QStringLiteral("、")) +
                 QStringLiteral("再標本の失敗 %1").arg(c.bootstrapFailures);
    row << notes;
    return row;
}

bool isNumberColumn(int column)
{
    return column >= Levels && column <= Fit;
}
