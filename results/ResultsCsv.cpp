// Writing the results file's text.
#include "results/ResultsCsv.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

void appendInteger(std::string& line, std::int32_t value)
{
    // 16 bytes hold the longest 32-bit integer, -2147483648, which is 11 characters.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    line.append(buffer, result.ptr);
}

// to_chars, unlike streams and printf, never takes a decimal comma from the locale.
void appendMilliseconds(std::string& line, double value)
{
    // The negated comparison also sends -0.0 to 0, so no row shows -0.0.
    if (!std::isfinite(value) || !(value > 0))
        value = 0;
    char buffer[400]; // the largest double in fixed notation has 309 digits
    // With fixed notation and one digit after the point, 401.27 becomes 401.3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    line.append(buffer, result.ptr);
}

} // namespace

std::string resultsHeader()
{
    std::string header;
    for (const std::string_view name : resultsColumns) {
        if (!header.empty())
            header += ',';
        header += name;
    }
    return header;
}

std::string resultsFileStart()
{
    return std::string(utf8ByteOrderMark) + resultsHeader() + "\r\n";
}

std::string csvField(std::string_view text)
{
    // A field is quoted only when it holds a comma, quote, CR or LF; a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string resultsRow(const Judgment& j)
{
    std::string line;
    // 160 bytes covers the numeric and fixed columns, and the three free-text fields are added to
    // it.
    line.reserve(160 + j.session.size() + j.observer.size() + j.time.size());
    const auto text = [&](std::string_view value) {
        line += csvField(value);
        line += ',';
    };
    const auto integer = [&](std::int32_t value) {
        appendInteger(line, value);
        line += ',';
    };
    // Fields are written in the order of resultsColumns, each followed by a comma, so rt_ms ends
    // the row.
    text(j.session);
    text(j.observer);
    integer(j.series);
    integer(j.trial);
    text(j.time);
    const FigureValues& f = j.figure;
    for (const std::int32_t value : {f.kind, f.lineLength, f.lineWidth, f.frameGray, f.fillGray, f.frameWidth,
                                     f.finWidth, f.finGray, f.finLength, f.finAngle, f.pairGap})
        integer(value);
    integer(j.compLength);
    integer(j.compHeight);
    // The judgment and longer columns come from the same flag, so they always agree; the reader
    // rejects a row where they differ.
    line += j.longer ? "大," : "小,";
    line += j.longer ? "1," : "0,";
    appendMilliseconds(line, j.rtMs);
    line += "\r\n";
    return line;
}
