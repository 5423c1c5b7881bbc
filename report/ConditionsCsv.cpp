/*
 * Builds the conditions table as one string: the byte order mark and the fixed header, then one CR
 * LF–ended row per condition in the result's order. Each row starts with the observer's name, made
 * spreadsheet-safe and passed through csvField, then the figure's integers, the counts, the fit's
 * numbers and the flags, in exactly the header's column order. Values that are undetermined or not
 * finite become empty fields through number().
 */
#include "report/ConditionsCsv.h"

#include <cmath>
#include <optional>

#include "report/NumberText.h"
#include "results/ResultsCsv.h"

namespace {

// The column order of the first published table; `intercept` and `method` came later and so
// are last.
const char* const Header =
    "observer,kind,lineLength,lineWidth,frameGray,fillGray,frameWidth,finWidth,finGray,finLength,finAngle,"
    "pairGap,compHeight,levels,judgments,model,pse,pse_ci_low,pse_ci_high,pse_bracket_low,pse_bracket_high,"
    "slope,jnd,jnd_ci_low,jnd_ci_high,illusion,illusion_percent,deviance,df,p_fit,bootstrap_failures,lapse,flags,"
    "intercept,method";

// An absent value, a NaN or an infinity gives an empty field, so no such text reaches the table;
// 0.5 gives "0.5".
std::string number(const std::optional<double>& value)
{
    return value && std::isfinite(*value) ? shortestText(*value) : std::string();
}

// An interval's bound, or nothing when the interval itself is missing, so that number() writes an
// empty field.
std::optional<double> low(const std::optional<Interval>& i)
{
    return i ? std::optional(i->low) : std::nullopt;
}

std::optional<double> high(const std::optional<Interval>& i)
{
    return i ? std::optional(i->high) : std::nullopt;
}

std::string rowOf(const ConditionResult& c)
{
    const FigureValues& f = c.key.figure;
    std::string row = csvField(spreadsheetSafeText(c.key.observer));
    auto add = [&row](const std::string& field) { row += "," + field; };
    // Twelve integer columns, kind through compHeight, in the header's order; reordering this list
    // would put every later column under the wrong name.
    for (const long long value : {f.kind, f.lineLength, f.lineWidth, f.frameGray, f.fillGray, f.frameWidth,
                                  f.finWidth, f.finGray, f.finLength, f.finAngle, f.pairGap, c.key.compHeight})
        add(std::to_string(value));
    add(std::to_string(c.levels.size()));
    add(std::to_string(c.judgments));
    // Any model other than Normal is written as logistic.
    add(c.model == PsychometricModel::Normal ? "normal" : "logistic");
    add(number(c.pse));
    add(number(low(c.pseCi)));
    add(number(high(c.pseCi)));
    add(number(c.pseBracket ? c.pseBracket->low : std::nullopt));
    add(number(c.pseBracket ? c.pseBracket->high : std::nullopt));
    add(number(c.slope));
    add(number(c.jnd));
    add(number(low(c.jndCi)));
    add(number(high(c.jndCi)));
    add(number(c.illusion));
    add(number(c.illusionPercent));
    add(number(c.deviance));
    add(std::to_string(c.df));
    add(number(c.pFit));
    add(std::to_string(c.bootstrapFailures));
    add(number(c.lapse));
    // Flags are joined by single spaces into one field, so flags a and b give "a b", and csvField
    // then quotes that field as needed.
    std::string flags;
    for (const std::string& flag : c.flags)
        flags += (flags.empty() ? "" : " ") + flag;
    add(csvField(flags));
    add(number(c.intercept));
    add(c.method == FitMethod::Firth ? "firth" : "ml");
    return row + "\r\n";
}

} // namespace

std::string spreadsheetSafeText(const std::string& text)
{
    // Only the first character is looked at: "-5" becomes "'-5", while "a-b" stays as it is.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return "'" + text;
    return text;
}

std::string conditionsCsv(const AnalysisResult& result)
{
    // Even with no conditions, the output holds the mark and the header line.
    std::string csv = std::string(utf8ByteOrderMark) + Header + "\r\n";
    for (const ConditionResult& condition : result.conditions)
        csv += rowOf(condition);
    return csv;
}
