// The CSV table: one row per condition, the JSON's names as the header (intervals and
// brackets as two columns each), an empty field where the JSON has null.
#include <cmath>
#include <string>

#include "analyze/AnalysisReport.h"
#include "analyze/NumberText.h"
#include "results/ResultsCsv.h"

namespace {

// Each name lines up with the field the loop below appends in the same position: the integers, the
// model, the optional numbers, df and bootstrap_failures, then lapse and flags last.
const char* const header =
    "observer,kind,lineLength,lineWidth,frameGray,fillGray,frameWidth,finWidth,finGray,finLength,finAngle,"
    "pairGap,compHeight,levels,judgments,model,pse,pse_ci_low,pse_ci_high,pse_bracket_low,pse_bracket_high,"
    "slope,jnd,jnd_ci_low,jnd_ci_high,illusion,illusion_percent,deviance,df,p_fit,bootstrap_failures,lapse,flags";

// An absent value and a non-finite one (infinity or NaN) both give an empty field, so a reader
// sees only numbers or blanks.
std::string number(const std::optional<double>& value)
{
    return value && std::isfinite(*value) ? shortestText(*value) : std::string();
}

} // namespace

void writeAnalysisCsv(const AnalysisResult& result, std::ostream& out)
{
    // The byte order mark is written once, ahead of the header line.
    out << utf8ByteOrderMark << header << "\r\n";
    for (const ConditionResult& c : result.conditions) {
        const FigureValues& f = c.key.figure;
        std::string row = csvField(c.key.observer);
        // The fourteen integer columns, from kind through judgments, are written with to_string.
        // The level count is narrowed to int32 so it can share the list.
        for (std::int32_t value : {f.kind, f.lineLength, f.lineWidth, f.frameGray, f.fillGray, f.frameWidth,
                                   f.finWidth, f.finGray, f.finLength, f.finAngle, f.pairGap, c.key.compHeight,
                                   static_cast<std::int32_t>(c.levels.size()), c.judgments})
            row += "," + std::to_string(value);
        row += c.model == PsychometricModel::Logistic ? ",logistic" : ",normal";
        // Every optional column is added with a leading comma. The row therefore never ends in a
        // separator, and an empty value still keeps its column.
        auto add = [&row](const std::optional<double>& value) { row += "," + number(value); };
        add(c.pse);
        add(c.pseCi ? std::optional(c.pseCi->low) : std::nullopt);
        add(c.pseCi ? std::optional(c.pseCi->high) : std::nullopt);
        add(c.pseBracket ? c.pseBracket->low : std::nullopt);
        add(c.pseBracket ? c.pseBracket->high : std::nullopt);
        add(c.slope);
        add(c.jnd);
        add(c.jndCi ? std::optional(c.jndCi->low) : std::nullopt);
        add(c.jndCi ? std::optional(c.jndCi->high) : std::nullopt);
        add(c.illusion);
        add(c.illusionPercent);
        add(c.deviance);
        row += "," + std::to_string(c.df);
        add(c.pFit);
        row += "," + std::to_string(c.bootstrapFailures);
        add(c.lapse);
        std::string flags;
        for (const std::string& word : c.flags)
            flags += (flags.empty() ? "" : " ") + word;
        row += "," + flags;
        out << row << "\r\n";
    }
}
