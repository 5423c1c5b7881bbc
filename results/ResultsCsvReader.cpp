// Reading the results file's text back into judgments, strictly: the first fault found,
// in reading order, is reported with its line and column. Only a row cut short, which a
// crash leaves and the writer ends before it appends, is skipped, with a warning.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/ReadFile.h"
#include "results/ResultsCsv.h"
#include "results/Utf8.h"
#include "runtime/Exceptions.h"

namespace {

constexpr std::size_t columnCount = resultsColumns.size();

struct Field {
    std::string text;
    std::size_t line = 0; // where the field begins
};

// Splits the text into records of fields (RFC 4180) and counts lines as a text editor
// does: a line break inside a quoted field starts a new line.
class CsvScanner {
public:
    CsvScanner(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

    bool atEnd() const { return pos_ == text_.size(); }
    std::size_t line() const { return line_; }
    std::size_t position() const { return pos_; }

    // The physical line beginning at position, without its line end.
    std::string_view lineAt(std::size_t position) const
    {
        const std::size_t stop = std::min(text_.find('\n', position), text_.size());
        std::string_view line = text_.substr(position, stop - position);
        if (stop < text_.size() && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

    // Where the next physical line after the one at position begins (or the end).
    std::size_t nextLineAt(std::size_t position) const
    {
        const std::size_t stop = text_.find('\n', position);
        return stop == std::string_view::npos ? text_.size() : stop + 1;
    }

    // Goes on after the physical line beginning at position.
    void skipLineAt(std::size_t position, std::size_t line)
    {
        pos_ = nextLineAt(position);
        line_ = line + 1;
    }

    // True after a read that stopped inside a quoted field that the text never closes.
    bool endedInOpenQuote() const { return endedInOpenQuote_; }

    // Steps over line breaks with nothing between them.
    void skipEmptyLines()
    {
        while (!atEnd()) {
            const std::size_t end = lineEndLength(pos_);
            if (end == 0)
                return;
            pos_ += end;
            ++line_;
        }
    }

    // True when what is left holds no line break: the last line, not ended.
    bool onLastUnendedLine() const { return text_.find('\n', pos_) == std::string_view::npos; }

    // Reads one record into fields, at most `limit` of them; a further field only raises
    // `more`. Throws EResultsFormat on a quoting fault.
    void readRecord(std::vector<Field>& fields, std::size_t limit, bool& more)
    {
        fields.clear();
        more = false;
        for (std::size_t column = 1;; ++column) {
            if (column > limit) {
                more = true;
                return;
            }
            fields.emplace_back();
            Field& field = fields.back();
            field.line = line_;
            if (!atEnd() && text_[pos_] == '"')
                readQuoted(field, column);
            else
                readPlain(field, column);
            if (atEnd())
                return;
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            pos_ += lineEndLength(pos_);
            ++line_;
            return;
        }
    }

    [[noreturn]] void fail(std::size_t line, std::size_t column, const std::string& problem) const
    {
        std::string message = "結果ファイル " + fileName_ + " の " + std::to_string(line) + " 行目、" +
                              std::to_string(column) + " 列目";
        if (column <= columnCount)
            message += "（" + std::string(resultsColumns[column - 1]) + "）";
        message += ": " + problem;
        throw EResultsFormat(message, line, column);
    }

private:
    // CR LF, LF, or a CR that ends the text; 0 for anything else.
    std::size_t lineEndLength(std::size_t at) const
    {
        if (text_[at] == '\n')
            return 1;
        if (text_[at] == '\r') {
            if (at + 1 == text_.size())
                return 1;
            if (text_[at + 1] == '\n')
                return 2;
        }
        return 0;
    }

    void readPlain(Field& field, std::size_t column)
    {
        const std::size_t stop = std::min(text_.find_first_of(",\"\r\n", pos_), text_.size());
        field.text.assign(text_.substr(pos_, stop - pos_));
        pos_ = stop;
        if (atEnd() || text_[pos_] == ',' || lineEndLength(pos_) > 0)
            return;
        if (text_[pos_] == '"')
            fail(line_, column, "引用符で囲まれていない欄に引用符があります");
        fail(line_, column, "改行が CR だけです（CR LF か LF でなければなりません）");
    }

    void readQuoted(Field& field, std::size_t column)
    {
        ++pos_;
        for (;;) {
            const std::size_t stop = text_.find_first_of("\"\n", pos_);
            if (stop == std::string_view::npos) {
                field.text.append(text_.substr(pos_)); // what a cut-off field holds
                endedInOpenQuote_ = true;
                fail(field.line, column, "引用符が閉じていません");
            }
            field.text.append(text_.substr(pos_, stop - pos_));
            pos_ = stop + 1;
            if (text_[stop] == '\n') {
                field.text += '\n';
                ++line_;
            } else if (pos_ < text_.size() && text_[pos_] == '"') {
                field.text += '"';
                ++pos_;
            } else {
                break;
            }
        }
        if (!atEnd() && text_[pos_] != ',' && lineEndLength(pos_) == 0)
            fail(line_, column, "閉じた引用符の後に「,」でも改行でもない文字があります");
    }

    std::string_view text_;
    const std::string& fileName_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    bool endedInOpenQuote_ = false;
};

// Turns one record's fields into a judgment, column by column, so that the first fault in
// the row is the one reported.
class RowReader {
public:
    RowReader(const CsvScanner& scanner, const std::vector<Field>& fields) : scanner_(scanner), fields_(fields) {}

    Judgment read()
    {
        Judgment j;
        j.session = text(1);
        j.observer = text(2);
        j.series = integer(3, 1, INT32_MAX, "1 以上の整数でなければなりません");
        j.trial = integer(4, 1, 11, "1 から 11 までの整数でなければなりません");
        j.time = text(5);
        FigureValues& f = j.figure;
        f.kind = integer(6, 0, 3, "0 から 3 までの整数でなければなりません");
        std::size_t column = 7;
        for (std::int32_t* value : {&f.lineLength, &f.lineWidth, &f.frameGray, &f.fillGray, &f.frameWidth,
                                    &f.finWidth, &f.finGray, &f.finLength, &f.finAngle, &f.pairGap})
            *value = integer(column++);
        j.compLength = integer(17);
        j.compHeight = integer(18);
        j.longer = judgment(19);
        checkLonger(20, j.longer);
        j.rtMs = milliseconds(21);
        return j;
    }

    // Whether the fields, fewer than a row has, are how a row begins: each but the last
    // valid for its column, the last one valid or the beginning of a valid one (cut off
    // within it).
    bool isBeginning()
    {
        if (fields_.empty() || fields_.size() >= columnCount)
            return false;
        try {
            const std::size_t last = fields_.size();
            for (std::size_t column = 1; column < last; ++column)
                checkWhole(column);
            return isBeginningOfField(last);
        } catch (const EResultsFormat&) {
            return false;
        }
    }

private:
    [[noreturn]] void fail(std::size_t column, const std::string& problem) const
    {
        scanner_.fail(fields_[column - 1].line, column, problem);
    }

    // The checks read() makes on one column.
    void checkWhole(std::size_t column)
    {
        switch (column) {
        case 1: case 2: case 5: text(column); break;
        case 3: integer(3, 1, INT32_MAX, "1 以上の整数でなければなりません"); break;
        case 4: integer(4, 1, 11, "1 から 11 までの整数でなければなりません"); break;
        case 6: integer(6, 0, 3, "0 から 3 までの整数でなければなりません"); break;
        case 19: judgment(19); break;
        case 20: checkLonger(20, judgment(19)); break;
        case 21: milliseconds(21); break;
        default: integer(column); break;
        }
    }

    bool isBeginningOfField(std::size_t column) const
    {
        const std::string& s = fields_[column - 1].text;
        switch (column) {
        case 1: case 2: case 5: {
            // A cut may fall inside a character of several bytes.
            for (std::size_t cut = 0; cut < 4 && cut <= s.size(); ++cut)
                if (isValidUtf8(std::string_view(s).substr(0, s.size() - cut)))
                    return true;
            return false;
        }
        case 19:
            return std::string_view("大").starts_with(s) || std::string_view("小").starts_with(s);
        case 20:
            return s.empty() || s == "0" || s == "1";
        default: {
            // Any beginning of an integer: the range is only known of the whole number.
            const std::string_view digits = !s.empty() && s[0] == '-' ? std::string_view(s).substr(1) : s;
            return digits.size() <= 10 && digits.find_first_not_of("0123456789") == std::string_view::npos;
        }
        }
    }

    // A row that ends before the column is short by everything from there on.
    const std::string& field(std::size_t column) const
    {
        if (column > fields_.size())
            scanner_.fail(fields_.back().line, column,
                          "列が足りません（" + std::to_string(columnCount) + " 列でなければなりません）");
        return fields_[column - 1].text;
    }

    std::string text(std::size_t column) const
    {
        if (!isValidUtf8(field(column)))
            fail(column, "UTF-8 の文字として読めません");
        return field(column);
    }

    std::int32_t integer(std::size_t column, std::int32_t low = INT32_MIN, std::int32_t high = INT32_MAX,
                         const char* rangeProblem = "") const
    {
        const std::string& s = field(column);
        std::int32_t value = 0;
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (error == std::errc::result_out_of_range && end == s.data() + s.size())
            fail(column, "32 ビット整数の範囲を超えています");
        if (error != std::errc() || end != s.data() + s.size())
            fail(column, "整数ではありません");
        if (value < low || value > high)
            fail(column, rangeProblem);
        return value;
    }

    bool judgment(std::size_t column) const
    {
        if (field(column) == "大")
            return true;
        if (field(column) == "小")
            return false;
        fail(column, "「大」か「小」でなければなりません");
    }

    void checkLonger(std::size_t column, bool longer) const
    {
        const std::string& s = field(column);
        if (s != "1" && s != "0")
            fail(column, "1 か 0 でなければなりません");
        if ((s == "1") != longer)
            fail(column, "judgment が「大」なら 1、「小」なら 0 でなければなりません");
    }

    // A decimal number, an exponent allowed (as R and pandas may write one), no sign, a
    // digit first and last: "401." is a row cut off after the point, not 401.
    double milliseconds(std::size_t column) const
    {
        const std::string& s = field(column);
        const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
        double value = 0;
        if (!s.empty() && isDigit(s.front()) && isDigit(s.back())) {
            const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
            if (error == std::errc() && end == s.data() + s.size() && std::isfinite(value))
                return value;
        }
        fail(column, "0 以上の有限の数でなければなりません");
    }

    const CsvScanner& scanner_;
    const std::vector<Field>& fields_;
};

void checkHeader(CsvScanner& scanner, std::vector<Field>& fields)
{
    if (scanner.atEnd())
        scanner.fail(1, 1, "見出しの行がありません");
    bool more = false;
    scanner.readRecord(fields, columnCount, more);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].text != resultsColumns[i])
            scanner.fail(fields[i].line, i + 1,
                         "見出しが違います（この列は「" + std::string(resultsColumns[i]) + "」のはずです）");
    }
    if (fields.size() < columnCount)
        scanner.fail(fields.back().line, fields.size() + 1,
                     "見出しの列が足りません（次は「" + std::string(resultsColumns[fields.size()]) + "」のはずです）");
    if (more)
        scanner.fail(scanner.line(), columnCount + 1, "見出しの列が多すぎます（rt_ms で終わるはずです）");
}

// When the physical line, read alone, is a row cut short (fewer fields than a row, each
// valid for its column, the last perhaps cut within itself): how many fields it holds;
// otherwise 0.
std::size_t fieldsOfTornLine(std::string_view line, const std::string& fileName)
{
    CsvScanner scanner(line, fileName);
    std::vector<Field> fields;
    try {
        bool more = false;
        scanner.readRecord(fields, columnCount, more);
    } catch (const EResultsFormat&) {
        if (!scanner.endedInOpenQuote())
            return 0;
    }
    return RowReader(scanner, fields).isBeginning() ? fields.size() : 0;
}

// One row, or nothing where the row is cut short: on the unended last line (being written,
// or cut off by a crash) quietly, elsewhere (a row cut off before the next run appended)
// with a warning.
std::optional<Judgment> readRow(CsvScanner& scanner, std::vector<Field>& fields, ResultsRead& read,
                                const std::string& fileName)
{
    const bool mayBeCutOff = scanner.onLastUnendedLine();
    const std::size_t start = scanner.position();
    const std::size_t line = scanner.line();
    bool recordRead = false;
    try {
        bool more = false;
        scanner.readRecord(fields, columnCount, more);
        recordRead = true;
        Judgment j = RowReader(scanner, fields).read();
        if (more)
            scanner.fail(scanner.line(), columnCount + 1,
                         "列が多すぎます（" + std::to_string(columnCount) + " 列でなければなりません）");
        return j;
    } catch (const EResultsFormat& e) {
        if (mayBeCutOff) {
            scanner.skipLineAt(start, line); // to the end
            return std::nullopt;
        }
        const std::string_view physical = scanner.lineAt(start);
        const bool withinTheLine = scanner.position() <= scanner.nextLineAt(start);
        const std::size_t fieldsOnLine = fieldsOfTornLine(physical, fileName);
        // A record that goes on past the line is a cut only where a quoted field cut open
        // swallowed the line end and what followed: a quoting fault in that very field. A
        // name of several lines with a fault further on is a fault.
        const bool torn = fieldsOnLine > 0 &&
                          (withinTheLine || (!recordRead && e.column() == fieldsOnLine));
        if (!torn)
            throw;
        scanner.skipLineAt(start, line);
        read.warnings.push_back("結果ファイル " + fileName + " の " + std::to_string(line) +
                                " 行目: 途中で切れた行を読み飛ばしました");
        return std::nullopt;
    }
}

} // namespace

ResultsRead readResultsWithWarnings(std::string_view text, const std::string& fileName)
{
    if (text.substr(0, utf8ByteOrderMark.size()) == utf8ByteOrderMark)
        text.remove_prefix(utf8ByteOrderMark.size());
    CsvScanner scanner(text, fileName);
    std::vector<Field> fields;
    fields.reserve(columnCount);
    checkHeader(scanner, fields);

    ResultsRead read;
    for (;;) {
        scanner.skipEmptyLines();
        if (scanner.atEnd())
            return read;
        const std::size_t line = scanner.line();
        if (std::optional<Judgment> row = readRow(scanner, fields, read, fileName)) {
            read.judgments.push_back(std::move(*row));
            read.lines.push_back(line);
        }
    }
}

std::vector<Judgment> readResults(std::string_view text, const std::string& fileName)
{
    return readResultsWithWarnings(text, fileName).judgments;
}

namespace {

std::string fileText(const std::string& path)
{
    // Only a plain file: a named pipe nobody writes to is refused instead of waited on.
    std::string text;
    if (!readRegularFile(path, text))
        throw EFOpenError(formatMessage("ファイル %s を開けません", path));
    return text;
}

} // namespace

ResultsRead readResultsFileWithWarnings(const std::string& path)
{
    return readResultsWithWarnings(fileText(path), path);
}

std::vector<Judgment> readResultsFile(const std::string& path)
{
    return readResultsFileWithWarnings(path).judgments;
}
