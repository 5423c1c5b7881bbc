/*
 * Builds the CSV text of an analysis in memory: conditionsCsv puts the header line first and
 * appends one lineOf row per condition. lineOf feeds a condition's key, counts and estimates into
 * a Row, which writes a comma before every field but the first and ends the line with CR LF.
 * Numbers pass through number, where an absent optional becomes an empty field, and text passes
 * through quoted. Each interval or bracket fills two columns, low then high.
 */
#include "analysiswindow/ResultCsv.h"

#include <charconv>
#include <optional>
#include <vector>

namespace {

// The column order here is the order in which lineOf writes its fields. A column added or moved
// must be matched there, or every later value lands under the wrong name.
const char* const Header = "observer,kind,lineLength,lineWidth,frameGray,fillGray,frameWidth,finWidth,finGray,"
                           "finLength,finAngle,pairGap,compHeight,levels,judgments,model,pse,pse_ci_low,pse_ci_high,"
                           "pse_bracket_low,pse_bracket_high,slope,intercept,lapse,jnd,jnd_ci_low,jnd_ci_high,"
                           "illusion,illusion_percent,deviance,df,p_fit,bootstrap_failures,flags";

std::string quoted(const std::string& field)
{
    // Text with none of these four characters goes out as it is. Otherwise the field is wrapped in
    // quotes and each quote is doubled, so a"b becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string out = "\"";
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

std::string number(double value)
{
    char buffer[32];
    // to_chars with no format gives the shortest text that reads back to the same double, so 0.1
    // comes out as 0.1. Even the longest such form fits in 32 bytes.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string number(const std::optional<double>& value)
{
    return value ? number(*value) : std::string();
}

class Row {
public:
    Row& operator<<(const std::string& field)
    {
        if (!first_)
            text_ += ',';
        first_ = false;
        text_ += field;
        return *this;
    }
    Row& operator<<(long long value) { return *this << std::to_string(value); }
    std::string line() const { return text_ + "\r\n"; }

private:
    std::string text_;
    bool first_ = true;
};

std::string lineOf(const ConditionResult& c)
{
    const FigureValues& f = c.key.figure;
    std::string flags;
    for (const std::string& flag : c.flags)
        flags += (flags.empty() ? "" : " ") + flag;

    Row row;
    row << quoted(c.key.observer) << f.kind << f.lineLength << f.lineWidth << f.frameGray << f.fillGray
        << f.frameWidth << f.finWidth << f.finGray << f.finLength << f.finAngle << f.pairGap << c.key.compHeight
        << static_cast<long long>(c.levels.size()) << c.judgments
        << std::string(c.model == PsychometricModel::Normal ? "normal" : "logistic") << number(c.pse)
        << number(c.pseCi ? std::optional(c.pseCi->low) : std::nullopt)
        << number(c.pseCi ? std::optional(c.pseCi->high) : std::nullopt)
        << number(c.pseBracket ? c.pseBracket->low : std::nullopt)
        << number(c.pseBracket ? c.pseBracket->high : std::nullopt) << number(c.slope) << number(c.intercept)
        << number(c.lapse) << number(c.jnd) << number(c.jndCi ? std::optional(c.jndCi->low) : std::nullopt)
        << number(c.jndCi ? std::optional(c.jndCi->high) : std::nullopt) << number(c.illusion)
        << number(c.illusionPercent) << number(c.deviance) << c.df << number(c.pFit) << c.bootstrapFailures
        << quoted(flags);
    return row.line();
}

} // namespace

std::string conditionsCsv(const AnalysisResult& result)
{
    std::string csv = std::string(Header) + "\r\n";
    for (const ConditionResult& condition : result.conditions)
        csv += lineOf(condition);
    return csv;
}
