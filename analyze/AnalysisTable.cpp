// The table for people: one line per condition, the numbers rounded for reading, the
// flags in words; then the groups of observers. Columns line up in a terminal with a
// Japanese font (wide characters take two columns).
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "analyze/AnalysisReport.h"
#include "report/NumberText.h"
#include "analyze/TextWidth.h"
#include "report/FlagWords.h"

namespace {

// A column's heading and alignment. Row cells are matched to columns by position.
struct Column {
    std::string title;
    bool right = false; // numbers align on the right
};

class Table {
public:
    explicit Table(std::vector<Column> columns) : columns_(std::move(columns)) {}
    void addRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
    // Works in two passes. First, each column's width becomes the widest display width among its
    // heading and every row's cell. Then the heading and each row are written with those widths.
    // Right-aligned cells are padded on the left and left-aligned ones on the right, except in the
    // last column, where padding would only add trailing spaces.
    void write(std::ostream& out) const
    {
        std::vector<std::size_t> widths;
        for (const Column& c : columns_)
            widths.push_back(displayWidth(c.title));
        // Each row is expected to hold one cell per column, since widths is indexed by the cell's
        // position in the row.
        for (const auto& row : rows_)
            for (std::size_t i = 0; i < row.size(); ++i)
                widths[i] = std::max(widths[i], displayWidth(row[i]));
        auto line = [&](auto cellAt) {
            std::string text;
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                const std::string& cell = cellAt(i);
                const bool last = i + 1 == columns_.size();
                text += columns_[i].right ? padLeft(cell, widths[i]) : last ? cell : padRight(cell, widths[i]);
                if (!last)
                    text += "  ";
            }
            // A line can still end in blanks, for example an empty notes cell after the two-space
            // separator. Those spaces are trimmed so no line ends in blanks.
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            out << text << "\n";
        };
        line([&](std::size_t i) -> const std::string& { return columns_[i].title; });
        for (const auto& row : rows_)
            line([&](std::size_t i) -> const std::string& { return row[i]; });
    }

private:
    std::vector<Column> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// Shown wherever a number or an interval is absent.
const std::string missing = "-";
// An observer recorded without a name: "-" would read as a missing number.
const std::string unnamed = "（なし）";

std::string kindCaption(std::int32_t kind)
{
    static const std::array<const char*, 4> captions{"内向図形のみ", "外向図形のみ", "2つ上下に", "ブレンターノ型"};
    // Kinds 0 to 3 have a caption. Any other value is shown as 種類 followed by its number, for
    // example 種類 7, rather than indexing past the array.
    return kind >= 0 && kind < 4 ? captions[kind] : "種類 " + std::to_string(kind);
}

std::string fixed(const std::optional<double>& value, int decimals)
{
    return value ? fixedText(*value, decimals) : missing;
}

std::string interval(const std::optional<Interval>& i, int decimals)
{
    // Both ends are shown at the given decimals, for example [98.3, 104.7]. An absent interval is
    // a single dash.
    return i ? "[" + fixedText(i->low, decimals) + ", " + fixedText(i->high, decimals) + "]" : missing;
}

// The PSE, or where the 50 % point must lie when there is none.
std::string pseCell(const ConditionResult& c)
{
    if (c.pse)
        return fixedText(*c.pse, 1);
    // With no PSE, a bracket with neither end known says no more than no bracket at all.
    if (!c.pseBracket || (!c.pseBracket->low && !c.pseBracket->high))
        return missing;
    const Bracket& b = *c.pseBracket;
    // Equal ends collapse to one number, so low and high of 120 give 120. Otherwise the ends are
    // joined by 〜 with a missing end left blank, so a low of 120 alone reads 120〜.
    if (b.low && b.high && *b.low == *b.high)
        return fixedText(*b.low, 0);
    return (b.low ? fixedText(*b.low, 0) : "") + "〜" + (b.high ? fixedText(*b.high, 0) : "");
}

// Control characters in a name would break the lines of the table.
std::string printable(const std::string& text)
{
    // Every byte below 0x20, and DEL, becomes a space. The bytes of multi-byte UTF-8 characters
    // are all 0x80 or above, so they pass unchanged.
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return out;
}

// The stimulus values besides the kind and the test line that differ between rows get
// a column of their own; values the same everywhere would only widen the table.
struct ValueColumn {
    const char* name;
    // Reads the column's value for one condition. compHeight is passed on its own because it sits
    // beside the figure in the key, not inside FigureValues.
    std::function<std::int32_t(const FigureValues&, std::int32_t compHeight)> get;
};

std::vector<ValueColumn> varyingValues(const AnalysisResult& result)
{
    const std::vector<ValueColumn> all{
        {"lineWidth", [](const FigureValues& f, std::int32_t) { return f.lineWidth; }},
        {"frameGray", [](const FigureValues& f, std::int32_t) { return f.frameGray; }},
        {"fillGray", [](const FigureValues& f, std::int32_t) { return f.fillGray; }},
        {"frameWidth", [](const FigureValues& f, std::int32_t) { return f.frameWidth; }},
        {"finWidth", [](const FigureValues& f, std::int32_t) { return f.finWidth; }},
        {"finGray", [](const FigureValues& f, std::int32_t) { return f.finGray; }},
        {"finLength", [](const FigureValues& f, std::int32_t) { return f.finLength; }},
        {"finAngle", [](const FigureValues& f, std::int32_t) { return f.finAngle; }},
        {"pairGap", [](const FigureValues& f, std::int32_t) { return f.pairGap; }},
        {"compHeight", [](const FigureValues&, std::int32_t h) { return h; }},
    };
    std::vector<ValueColumn> varying;
    for (const ValueColumn& column : all) {
        std::vector<std::int32_t> values;
        for (const ConditionResult& c : result.conditions)
            values.push_back(column.get(c.key.figure, c.key.compHeight));
        // A column varies when two consecutive conditions differ in it, and adjacent_find with
        // not_equal_to finds the first such pair. With zero or one condition no column varies.
        // With lineWidth 2, 2, 3, the pair 2, 3 adds the lineWidth column. Columns keep the order
        // of all.
        if (std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) != values.end())
            varying.push_back(column);
    }
    return varying;
}

std::vector<Column> stimulusColumns(const std::vector<ValueColumn>& varying)
{
    // The kind and main line columns are always present, and only the varying values follow them.
    std::vector<Column> columns{{"図形", false}, {"主線", true}};
    for (const ValueColumn& v : varying)
        columns.push_back({v.name, true});
    return columns;
}

std::vector<std::string> stimulusCells(const FigureValues& f, std::int32_t compHeight,
                                       const std::vector<ValueColumn>& varying)
{
    // Gives cells in the same order in which stimulusColumns gives headings, so both must be
    // passed the same varying list.
    std::vector<std::string> cells{kindCaption(f.kind), std::to_string(f.lineLength)};
    for (const ValueColumn& v : varying)
        cells.push_back(std::to_string(v.get(f, compHeight)));
    return cells;
}

std::string settingsLine(const TableSettings& s)
{
    // One line summing up how the fit was made: the model, whether lapse was estimated, the Firth
    // method if used, and the bootstrap count with its seed, or なし when the count is 0.
    std::string line = "モデル: ";
    line += s.model == PsychometricModel::Logistic ? "ロジスティック関数" : "累積正規分布";
    line += s.lapse ? "（誤反応率を推定）" : "";
    line += s.method == FitMethod::Firth ? "（Firth の方法）" : "";
    line += "　ブートストラップ: ";
    line += s.bootstrapSamples > 0
                ? std::to_string(s.bootstrapSamples) + " 回（シード " + std::to_string(s.seed) + "）"
                : "なし";
    return line;
}

} // namespace

void writeAnalysisTable(const AnalysisResult& result, const TableSettings& settings, std::ostream& out)
{
    out << settingsLine(settings) << "\n\n";
    // The varying columns are decided once, from all conditions, so the conditions table and the
    // groups table show the same stimulus columns.
    const std::vector<ValueColumn> varying = varyingValues(result);

    std::vector<Column> columns{{"観察者", false}};
    for (const Column& c : stimulusColumns(varying))
        columns.push_back(c);
    for (const Column& c : std::vector<Column>{{"判断数", true},
                                               {"PSE", true},
                                               {"PSEの95%区間", true},
                                               {"JND", true},
                                               {"JNDの95%区間", true},
                                               {"錯視量(px)", true},
                                               {"錯視量(%)", true},
                                               {"逸脱度(自由度)", true},
                                               {"適合度p", true},
                                               {"注記", false}})
        columns.push_back(c);
    // The lapse column goes just before 注記, the last column. For the same reason, the row loop
    // below pushes the lapse cell before the notes.
    if (settings.lapse)
        columns.insert(columns.end() - 1, Column{"誤反応率", true});

    Table conditions(columns);
    for (const ConditionResult& c : result.conditions) {
        // Pooled results show 全員 in every row. An empty name shows （なし）, and any other name is
        // shown with its control characters blanked.
        std::vector<std::string> row{settings.pool               ? std::string("全員")
                                     : c.key.observer.empty() ? unnamed
                                                              : printable(c.key.observer)};
        for (std::string& cell : stimulusCells(c.key.figure, c.key.compHeight, varying))
            row.push_back(std::move(cell));
        row.push_back(std::to_string(c.judgments));
        row.push_back(pseCell(c));
        row.push_back(interval(c.pseCi, 1));
        row.push_back(fixed(c.jnd, 1));
        row.push_back(interval(c.jndCi, 1));
        row.push_back(fixed(c.illusion, 1));
        row.push_back(fixed(c.illusionPercent, 1));
        // Shows the deviance with two decimals and its degrees of freedom in parentheses, for
        // example 3.41 (4). Without a deviance the whole cell is a dash, df included.
        row.push_back(c.deviance ? fixedText(*c.deviance, 2) + " (" + std::to_string(c.df) + ")" : missing);
        row.push_back(fixed(c.pFit, 3));
        if (settings.lapse)
            row.push_back(fixed(c.lapse, 3));
        std::string notes;
        // Flags become words joined by the Japanese comma 、.
        for (const std::string& word : c.flags)
            notes += (notes.empty() ? "" : "、") + flagWords(word);
        row.push_back(notes);
        conditions.addRow(std::move(row));
    }
    conditions.write(out);

    // Without groups, the second table and its heading are left out entirely.
    if (result.groups.empty())
        return;
    out << "\n観察者をまとめた錯視量\n";
    std::vector<Column> groupColumns = stimulusColumns(varying);
    for (const Column& c : std::vector<Column>{{"観察者数", true},
                                               {"PSEなし", true},
                                               {"錯視量の平均(px)", true},
                                               {"SD", true},
                                               {"平均の95%区間", true},
                                               {"注記", false}})
        groupColumns.push_back(c);
    Table groups(groupColumns);
    for (const GroupResult& g : result.groups) {
        std::vector<std::string> row = stimulusCells(g.figure, g.compHeight, varying);
        row.push_back(std::to_string(g.observers));
        row.push_back(std::to_string(g.withoutIllusion));
        row.push_back(fixed(g.illusionMean, 1));
        row.push_back(fixed(g.illusionSd, 1));
        row.push_back(interval(g.illusionCi, 1));
        row.push_back(flagsWords(g.flags));
        groups.addRow(std::move(row));
    }
    groups.write(out);
}
