// The JSON document. Its field names are a promise to users' scripts: add, never rename.
#include <cmath>
#include <string>

#include "analyze/AnalysisReport.h"
#include "report/NumberText.h"

namespace {

std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '\n': quoted += "\\n"; break;
        case '\r': quoted += "\\r"; break;
        case '\t': quoted += "\\t"; break;
        default:
            if (byte < 0x20) {
                static const char hex[] = "0123456789abcdef";
                quoted += "\\u00";
                quoted += hex[byte >> 4];
                quoted += hex[byte & 15];
            } else {
                quoted += c; // UTF-8 passes through: the reader accepts only well-formed text
            }
        }
    }
    return quoted + "\"";
}

std::string jsonNumber(double value)
{
    // JSON has no literal for infinity or NaN, so a non-finite value is written as null, the same
    // as an absent one.
    return std::isfinite(value) ? shortestText(value) : "null";
}

std::string jsonNumber(const std::optional<double>& value)
{
    return value ? jsonNumber(*value) : "null";
}

// Each end is written on its own, so a bracket known on one side only comes out as, for example,
// [null, 140].
std::string jsonPair(const std::optional<double>& low, const std::optional<double>& high)
{
    return "[" + jsonNumber(low) + ", " + jsonNumber(high) + "]";
}

std::string jsonInterval(const std::optional<Interval>& interval)
{
    return interval ? jsonPair(interval->low, interval->high) : "null";
}

std::string jsonBracket(const std::optional<Bracket>& bracket)
{
    return bracket ? jsonPair(bracket->low, bracket->high) : "null";
}

// Writes "name": value pairs at one indentation, commas between them.
class Fields {
public:
    Fields(std::ostream& out, const char* indent) : out_(out), indent_(indent) {}
    // The first field is written without a separator, and every later one is preceded by a comma
    // and a line break. The caller writes the opening brace before the fields, and a line break
    // and closing brace after them.
    void add(const char* name, const std::string& value)
    {
        out_ << (first_ ? "" : ",\n") << indent_ << '"' << name << "\": " << value;
        first_ = false;
    }
    void add(const char* name, std::int32_t value) { add(name, std::to_string(value)); }

private:
    std::ostream& out_;
    const char* indent_;
    bool first_ = true;
};

void addStimulus(Fields& fields, const FigureValues& f, std::int32_t compHeight)
{
    fields.add("kind", f.kind);
    fields.add("lineLength", f.lineLength);
    fields.add("lineWidth", f.lineWidth);
    fields.add("frameGray", f.frameGray);
    fields.add("fillGray", f.fillGray);
    fields.add("frameWidth", f.frameWidth);
    fields.add("finWidth", f.finWidth);
    fields.add("finGray", f.finGray);
    fields.add("finLength", f.finLength);
    fields.add("finAngle", f.finAngle);
    fields.add("pairGap", f.pairGap);
    fields.add("compHeight", compHeight);
}

// Each tally is one object on its own line, indented eight spaces. An empty list is written as []
// with no line break; a filled one closes on its own line at six spaces.
std::string levelsArray(const std::vector<LevelTally>& levels)
{
    std::string text = "[";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelTally& l = levels[i];
        text += (i == 0 ? "\n" : ",\n");
        text += "        {\"compLength\": " + std::to_string(l.compLength) + ", \"n\": " + std::to_string(l.n) +
                ", \"longer\": " + std::to_string(l.longer) + "}";
    }
    return text + (levels.empty() ? "]" : "\n      ]");
}

std::string flagsArray(const std::vector<std::string>& flags)
{
    std::string text = "[";
    for (std::size_t i = 0; i < flags.size(); ++i)
        text += (i == 0 ? "" : ", ") + jsonString(flags[i]);
    return text + "]";
}

void writeCondition(const ConditionResult& c, std::ostream& out)
{
    // Intervals and brackets are single fields here, each holding a two-element array or null,
    // where the CSV gives them two columns.
    out << "    {\n";
    Fields fields(out, "      ");
    fields.add("observer", jsonString(c.key.observer));
    addStimulus(fields, c.key.figure, c.key.compHeight);
    fields.add("levels", levelsArray(c.levels));
    fields.add("judgments", c.judgments);
    fields.add("model", jsonString(c.model == PsychometricModel::Logistic ? "logistic" : "normal"));
    fields.add("pse", jsonNumber(c.pse));
    fields.add("pse_ci", jsonInterval(c.pseCi));
    fields.add("pse_bracket", jsonBracket(c.pseBracket));
    fields.add("slope", jsonNumber(c.slope));
    fields.add("jnd", jsonNumber(c.jnd));
    fields.add("jnd_ci", jsonInterval(c.jndCi));
    fields.add("illusion", jsonNumber(c.illusion));
    fields.add("illusion_percent", jsonNumber(c.illusionPercent));
    fields.add("deviance", jsonNumber(c.deviance));
    fields.add("df", c.df);
    fields.add("p_fit", jsonNumber(c.pFit));
    fields.add("bootstrap_failures", c.bootstrapFailures);
    fields.add("lapse", jsonNumber(c.lapse));
    fields.add("flags", flagsArray(c.flags));
    fields.add("method", jsonString(c.method == FitMethod::Firth ? "firth" : "ml"));
    out << "\n    }";
}

void writeGroup(const GroupResult& g, std::ostream& out)
{
    out << "    {\n";
    Fields fields(out, "      ");
    addStimulus(fields, g.figure, g.compHeight);
    fields.add("observers", g.observers);
    fields.add("observers_without_illusion", g.withoutIllusion);
    fields.add("illusion_mean", jsonNumber(g.illusionMean));
    fields.add("illusion_sd", jsonNumber(g.illusionSd));
    fields.add("illusion_ci", jsonInterval(g.illusionCi));
    fields.add("flags", flagsArray(g.flags));
    out << "\n    }";
}

template <typename T, typename Write>
void writeArray(const char* name, const std::vector<T>& items, Write write, std::ostream& out)
{
    out << "  \"" << name << "\": [";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out << (i == 0 ? "\n" : ",\n");
        write(items[i], out);
    }
    out << (items.empty() ? "]" : "\n  ]");
}

} // namespace

// The document is one object holding conditions, then groups, then the count of duplicate rows.
// The commas between the three are written here, because writeArray writes no comma after its
// array.
void writeAnalysisJson(const AnalysisResult& result, std::size_t duplicates, std::ostream& out)
{
    out << "{\n";
    writeArray("conditions", result.conditions, writeCondition, out);
    out << ",\n";
    writeArray("groups", result.groups, writeGroup, out);
    out << ",\n  \"duplicates\": " << duplicates << "\n}\n";
}
