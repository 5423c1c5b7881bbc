/*
 * Runs the command-line analysis. runAnalyzeCommand parses the arguments into a Request, reads
 * every file and counts each judgment once, fits the conditions with analyse, and may write a
 * plot. It then writes a table, CSV or JSON to standard output, or to an --output file that is
 * replaced only once the whole text is made. Usage errors, including a plot of too many
 * conditions, return 2 with the usage text on err. Failures while reading, analysing or writing
 * return 1, and --help prints the usage to out and returns 0.
 */
#include "analyze/AnalyzeCommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <new>
#include <optional>
#include <sstream>

#include "analysis/Analysis.h"
#include "analyze/AnalysisReport.h"
#include "analyze/PlotOutput.h"
#include "platform/Utf8Path.h"
#include "report/ConditionsCsv.h"
#include "results/DistinctJudgments.h"
#include "results/FileIdentity.h"
#include "results/ResultsCsv.h"
#include "runtime/Exceptions.h"
#include "stimulus/FileReplace.h"

namespace {

const char* const Usage =
    "使い方: mullerlyer-analyze [オプション] ファイル...\n"
    "\n"
    "結果ファイル（mullerlyer --results で記録した CSV）を読み、条件（観察者、図形の種類と\n"
    "10 の値、比較刺激の高さ）ごとに心理測定関数を最尤法で当てはめて、PSE（主観的等価点）、\n"
    "JND、錯視量とその区間を書き出します。ファイル名 - は標準入力です。\n"
    "\n"
    "  --format table|csv|json   出力の形式（既定 table: 日本語の見出しの表）\n"
    "  --model logistic|normal   心理測定関数: ロジスティック関数（既定）か累積正規分布\n"
    "  --method ml|firth         当てはめ方: 最尤法（既定）か Firth の方法（Jeffreys の事前分布で\n"
    "                            罰則を付けた尤度の最大。分離した判断にも推定値が出る）\n"
    "  --lapse                   誤反応率（両端で同じ率、0〜0.06）も推定する（最尤法のみ）\n"
    "  --bootstrap N             パラメトリック・ブートストラップの回数（既定 2000、0 で区間なし）\n"
    "  --seed S                  乱数の種（既定 1）。同じ種なら同じ数値になる\n"
    "  --pool                    観察者を区別せず 1 つの条件にまとめる\n"
    "  --plot FILE               グラフを FILE に書く（名前は .png か .svg で終わる。読む\n"
    "                            ファイルや結果ファイルには書かない。400 条件まで）\n"
    "  --output FILE             標準出力に書くものを FILE に書く（すべて書けたときだけ置き換える。\n"
    "                            読むファイルや結果ファイルには書かない。PowerShell では > の代わりに）\n"
    "  --help, -h                この説明\n"
    "\n"
    "--NAME VALUE と --NAME=VALUE のどちらの形でも書けます。-- の後はすべてファイル名です。\n"
    "同じ判断（セッション、系列、試行が同じ）の同じ行は 1 回だけ数えます。途中で切れた行は\n"
    "読み飛ばし、そのことを標準エラーに書きます。\n"
    "\n"
    "終了コード: 0 成功。1 読めないファイル、結果ファイルでないファイル（行と列を示します）、\n"
    "内容の違う同じ判断、判断が 1 つもない、グラフを書けない（理由は標準エラーに）。\n"
    "2 使い方の誤り（--plot で 400 を超える条件も）。\n";

// The upper limit accepted by --bootstrap; a larger count is a usage error.
constexpr int maxBootstrapSamples = 1000000;

// More panels than this make a picture nobody can read (20 × 20 panels is already 7,200 ×
// 5,400 pixels) and, in the thousands, gigabytes of memory: such a plot is refused.
constexpr std::size_t maxPlotPanels = 400;

// Thrown only while checking arguments. runAnalyzeCommand turns it into exit code 2 with the usage
// text, whereas an Exception gives exit code 1.
struct UsageError {
    std::string what;
};

enum class Format { Table, Csv, Json };

struct Request {
    Format format = Format::Table;
    AnalysisOptions analysis;
    std::optional<std::string> plotPath;
    std::optional<std::string> outputPath;
    std::vector<std::string> files;
    bool help = false;
};

// Accepts only a nonempty run of decimal digits, so signs and spaces are refused before from_chars
// runs. A value too large for T makes from_chars report out of range, for example 3000000000 for a
// 32-bit int, and the parse fails.
template <typename T>
bool parseUnsigned(const std::string& text, T& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Compares the ending with the text's last characters lowered to lower case, so plot.PNG matches
// .png. The ending itself must be given in lower case.
bool endsWith(const std::string& text, std::string_view ending)
{
    if (text.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), text.end() - std::ptrdiff_t(ending.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// A file the command replaces (--plot, --output): never one of the judgments read, nor any
// results file.
void checkReplacedFile(const std::string& option, const std::string& path, const std::vector<std::string>& files)
{
    // Standard input has no path to compare against, so - is skipped.
    for (const std::string& file : files)
        if (file != "-" && sameFile(path, file))
            throw UsageError{option + " のファイル " + path + " は読み込む結果ファイル " + file +
                             " と同じファイルです: 上書きしません"};
    if (isResultsFile(path))
        throw UsageError{option + " のファイル " + path + " は結果ファイルです: 上書きしません"};
}

void checkPlotPath(const std::string& plot, const std::vector<std::string>& files)
{
    // The extension is checked first. Only a .png name asks preparePngPlot, and the message it
    // returns, if any, becomes a usage error before any input is read.
    if (!endsWith(plot, ".png") && !endsWith(plot, ".svg"))
        throw UsageError{"--plot のファイル名は .png か .svg で終わらなければなりません: " + plot};
    if (endsWith(plot, ".png"))
        if (const std::optional<std::string> refusal = preparePngPlot())
            throw UsageError{*refusal};
    checkReplacedFile("--plot", plot, files);
}

Request parseArguments(const std::vector<std::string>& args)
{
    Request request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // A lone -, any word not starting with -, and every word after -- are file names.
        if (optionsEnded || word == "-" || word.rfind("-", 0) != 0) {
            request.files.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        if (word == "--help" || word == "-h") {
            request.help = true;
            continue;
        }
        std::string name = word, value;
        bool hasValue = false;
        // Only words starting with -- split at the first =, so --seed=7 gives the name --seed and
        // the value 7. A word like -h=1 keeps its whole text as the name and ends as an unknown
        // option.
        if (const auto equals = word.find('='); equals != std::string::npos && word.rfind("--", 0) == 0) {
            name = word.substr(0, equals);
            value = word.substr(equals + 1);
            hasValue = true;
        }
        // Takes the next argument as the value when no = value was given, whatever it looks like,
        // so --plot -x names a file -x. A value-taking option given as the last word is a usage
        // error.
        auto takeValue = [&]() -> const std::string& {
            if (!hasValue) {
                if (i + 1 >= args.size())
                    throw UsageError{name + " には値が必要です"};
                value = args[++i];
                hasValue = true;
            }
            return value;
        };
        // Options that take no value refuse an = value, for example --lapse=1.
        auto noValue = [&] {
            if (hasValue)
                throw UsageError{name + " は値をとりません"};
        };
        if (name == "--format") {
            const std::string& v = takeValue();
            if (v == "table")
                request.format = Format::Table;
            else if (v == "csv")
                request.format = Format::Csv;
            else if (v == "json")
                request.format = Format::Json;
            else
                throw UsageError{"--format は table、csv、json のどれかです: '" + v + "'"};
        } else if (name == "--model") {
            const std::string& v = takeValue();
            if (v == "logistic")
                request.analysis.model = PsychometricModel::Logistic;
            else if (v == "normal")
                request.analysis.model = PsychometricModel::Normal;
            else
                throw UsageError{"--model は logistic か normal です: '" + v + "'"};
        } else if (name == "--method") {
            const std::string& v = takeValue();
            if (v == "ml")
                request.analysis.method = FitMethod::MaximumLikelihood;
            else if (v == "firth")
                request.analysis.method = FitMethod::Firth;
            else
                throw UsageError{"--method は ml か firth です: '" + v + "'"};
        } else if (name == "--bootstrap") {
            const std::string& v = takeValue();
            int samples = 0;
            // parseUnsigned into an int already fails above the int range, and the explicit bound
            // caps the count at maxBootstrapSamples. 0 is allowed.
            if (!parseUnsigned(v, samples) || samples > maxBootstrapSamples)
                throw UsageError{"--bootstrap は 0 から " + std::to_string(maxBootstrapSamples) +
                                 " までの整数です: '" + v + "'"};
            request.analysis.bootstrapSamples = samples;
        } else if (name == "--seed") {
            const std::string& v = takeValue();
            if (!parseUnsigned(v, request.analysis.seed))
                throw UsageError{"--seed は 0 から 18446744073709551615 までの整数です: '" + v + "'"};
        } else if (name == "--plot") {
            request.plotPath = takeValue();
            if (request.plotPath->empty())
                throw UsageError{"--plot にはファイル名が必要です"};
        } else if (name == "--output") {
            request.outputPath = takeValue();
            if (request.outputPath->empty())
                throw UsageError{"--output にはファイル名が必要です"};
        } else if (name == "--lapse") {
            noValue();
            request.analysis.lapse = true;
        } else if (name == "--pool") {
            noValue();
            request.analysis.pool = true;
        } else {
            throw UsageError{"知らないオプションです: " + word};
        }
    }
    // --help returns before the cross-checks below, so --help alone needs no files. An error met
    // earlier in the loop, such as an unknown option before --help, is still reported.
    if (request.help)
        return request;
    if (request.analysis.lapse && request.analysis.method == FitMethod::Firth)
        throw UsageError{"--lapse は --method firth と一緒には使えません（誤反応率は最尤法でだけ推定します）"};
    if (request.files.empty())
        throw UsageError{"結果ファイルを 1 つ以上指定してください"};
    // Standard input is read to its end the first time, so a second - would find it empty.
    if (std::count(request.files.begin(), request.files.end(), "-") > 1)
        throw UsageError{"標準入力 (-) は 1 回だけ指定できます"};
    if (request.plotPath)
        checkPlotPath(*request.plotPath, request.files);
    if (request.outputPath) {
        checkReplacedFile("--output", *request.outputPath, request.files);
        // Before either exists, the names alone tell.
        if (request.plotPath && (sameFile(*request.outputPath, *request.plotPath) ||
                                 pathFromUtf8(*request.outputPath).lexically_normal() ==
                                     pathFromUtf8(*request.plotPath).lexically_normal()))
            throw UsageError{"--output と --plot に同じファイル " + *request.outputPath + " は指定できません"};
    }
    return request;
}

// Every file's judgments, each judgment once; the warnings of the reading on err.
DistinctJudgments readAll(const std::vector<std::string>& files, std::istream& in, std::ostream& err)
{
    // Each source keeps its display name, judgments and lines for distinctJudgments. Standard
    // input is read whole into memory and is called 標準入力 in warnings.
    std::vector<JudgmentSource> sources;
    for (const std::string& file : files) {
        ResultsRead read;
        std::string name = file;
        if (file == "-") {
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            name = "標準入力";
            read = readResultsWithWarnings(text, name);
        } else {
            read = readResultsFileWithWarnings(file);
        }
        // Warnings are written as each file is read, before duplicates across files are counted.
        for (const std::string& warning : read.warnings)
            err << warning << "\n";
        sources.push_back({name, std::move(read.judgments), std::move(read.lines)});
    }
    DistinctJudgments distinct = distinctJudgments(std::move(sources));
    if (distinct.duplicates > 0)
        err << "同じ判断の行が重ねてあり、" << distinct.duplicates << " 行は 1 回だけ数えました\n";
    return distinct;
}

} // namespace

int runAnalyzeCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    Request request;
    try {
        request = parseArguments(args);
    } catch (const UsageError& e) {
        err << "mullerlyer-analyze: " << e.what << "\n\n" << Usage;
        return 2;
    }
    if (request.help) {
        out << Usage;
        return 0;
    }
    try {
        const DistinctJudgments read = readAll(request.files, in, err);
        // Files holding only a header give no judgments. That is a failure with exit code 1, not
        // an empty report.
        if (read.judgments.empty())
            throw Exception("判断が 1 つもありません: 読んだ結果ファイルにはヘッダーの行しかありません");
        if (request.plotPath) {
            // The panel count is checked before analyse, so a refused plot costs no fitting or
            // bootstrap. The refusal is treated as a usage error, with exit code 2.
            const std::size_t conditions = countConditions(read.judgments, request.analysis.pool);
            if (conditions > maxPlotPanels) {
                err << "mullerlyer-analyze: --plot のグラフは " << maxPlotPanels << " 条件までです: 読んだ判断は "
                    << conditions << " 条件あります。--pool で観察者をまとめるか、読み込むファイルを減らして"
                    << "ください（グラフなしなら集計はできます）\n\n"
                    << Usage;
                return 2;
            }
        }
        const AnalysisResult result = analyse(read.judgments, request.analysis);
        // The plot is written before any text, so if writing it throws, neither standard output
        // nor the --output file gets the report.
        if (request.plotPath)
            writeAnalysisPlot(result, *request.plotPath);
        // With --output the text is made whole first and then replaces the file.
        std::ostringstream toFile;
        std::ostream& text = request.outputPath ? toFile : out;
        switch (request.format) {
        case Format::Table: {
            const AnalysisOptions& a = request.analysis;
            // TableSettings is filled from the analysis options in its field order: model, lapse,
            // bootstrap count, seed, pool, method.
            writeAnalysisTable(result, {a.model, a.lapse, a.bootstrapSamples, a.seed, a.pool, a.method}, text);
            break;
        }
        case Format::Csv: text << conditionsCsv(result); break;
        // Only the JSON carries the count of duplicate rows.
        case Format::Json: writeAnalysisJson(result, read.duplicates, text); break;
        }
        if (request.outputPath) {
            const std::string bytes = toFile.str();
            replaceFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), *request.outputPath);
        }
        // Flushing brings out a failed write to standard output, such as a closed pipe, so it
        // gives exit code 1 rather than a silent success.
        out.flush();
        if (!out)
            throw Exception("結果を標準出力に書けません");
        return 0;
    } catch (const Exception& e) {
        err << e.Message() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        err << "メモリが足りません\n";
        return 1;
    }
}
