/*
 * Turns the arguments into StartOptions in one pass: each option is tried in turn through valueOf,
 * which accepts both "--name VALUE" and "--name=VALUE" and moves the index past a separate value.
 * Every problem is thrown as a UsageError and caught once around the loop, which prints the reason
 * and then the usage on err and gives exit code 2. --help prints the usage on out and gives 0.
 * Options not given keep StartOptions' defaults.
 */
#include "form/CommandLine.h"

#include "results/ObserverName.h"

namespace {

// Carries only the message; it is thrown and caught within parseCommandLine and never leaves it.
struct UsageError {
    std::string reason;
};

const char* const Usage =
    "使い方: mullerlyer [--results FILE] [--observer NAME] [--keys keypad|both]\n"
    "        mullerlyer --help\n"
    "\n"
    "  --results FILE       判断をひとつずつ FILE に記録します（CSV、UTF-8）。既にある結果\n"
    "                       ファイルには書き足し、中身を消すことはありません\n"
    "  --observer NAME      結果に記録する観察者の名前（空でもかまいません）\n"
    "  --keys keypad|both   答えるキー: keypad はテンキーの 8 と 2（既定）、both は\n"
    "                       キーボード上段の 8 と 2 でも答えます（テンキーのないノートパソコン）\n"
    "  --help               この説明を表示します\n";

// The value of `--name VALUE` or `--name=VALUE` at args[i], moving i past it.
std::optional<std::string> valueOf(const std::string& name, const std::vector<std::string>& args, std::size_t& i)
{
    const std::string& arg = args[i];
    // "--results=a.csv" gives "a.csv" and "--results=" an empty value; "--resultsX" matches
    // neither branch and gives nullopt.
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
    if (arg != name)
        return std::nullopt;
    // The bare name as the last argument is an error here rather than a miss, so it is not
    // reported as an unknown argument.
    if (i + 1 >= args.size())
        throw UsageError{name + " には値を続けてください"};
    return args[++i];
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    StartOptions options;
    bool observerGiven = false;
    bool keysGiven = false;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            // Arguments are read in order, so "--bogus --help" exits with 2 before --help is
            // reached.
            if (args[i] == "--help" || args[i] == "-h") {
                out << Usage;
                return {std::nullopt, 0};
            }
            if (auto path = valueOf("--results", args, i)) {
                // The path's own optional detects a second --results; --observer and --keys need
                // flags because their defaults look the same as given values.
                if (options.resultsPath)
                    throw UsageError{"--results が二度指定されています"};
                if (path->empty())
                    throw UsageError{"--results にはファイル名を指定してください"};
                options.resultsPath = *path;
            } else if (auto name = valueOf("--observer", args, i)) {
                if (observerGiven)
                    throw UsageError{"--observer が二度指定されています"};
                observerGiven = true;
                // Also keeps a name such as "-session" from being taken for an option.
                if (auto problem = observerNameProblem(*name))
                    throw UsageError{*problem};
                options.observer = *name;
            } else if (auto keys = valueOf("--keys", args, i)) {
                if (keysGiven)
                    throw UsageError{"--keys が二度指定されています"};
                keysGiven = true;
                if (*keys == "keypad")
                    options.answerKeys = AnswerKeys::Keypad;
                else if (*keys == "both")
                    options.answerKeys = AnswerKeys::KeypadAndTopRow;
                else
                    throw UsageError{"--keys には keypad か both を指定してください（'" + *keys + "' は使えません）"};
            } else {
                throw UsageError{"わからない引数です: '" + args[i] + "'"};
            }
        }
    } catch (const UsageError& e) {
        err << "mullerlyer: " << e.reason << "\n" << Usage;
        return {std::nullopt, 2};
    }
    return {options, 0};
}
