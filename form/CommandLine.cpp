#include "form/CommandLine.h"

#include "results/ObserverName.h"

namespace {

struct UsageError {
    std::string reason;
};

const char* const Usage =
    "usage: mullerlyer [--results FILE] [--observer NAME]\n"
    "       mullerlyer --help\n"
    "\n"
    "  --results FILE   write every judgment into FILE (CSV, UTF-8); an existing results\n"
    "                   file is appended to, never truncated\n"
    "  --observer NAME  the observer's name in the results (may be empty)\n"
    "  --help           this text\n";

// The value of `--name VALUE` or `--name=VALUE` at args[i], moving i past it.
std::optional<std::string> valueOf(const std::string& name, const std::vector<std::string>& args, std::size_t& i)
{
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
    if (arg != name)
        return std::nullopt;
    if (i + 1 >= args.size())
        throw UsageError{name + " needs a value"};
    return args[++i];
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    StartOptions options;
    bool observerGiven = false;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i] == "--help" || args[i] == "-h") {
                out << Usage;
                return {std::nullopt, 0};
            }
            if (auto path = valueOf("--results", args, i)) {
                if (options.resultsPath)
                    throw UsageError{"--results given twice"};
                if (path->empty())
                    throw UsageError{"--results needs a file name"};
                options.resultsPath = *path;
            } else if (auto name = valueOf("--observer", args, i)) {
                if (observerGiven)
                    throw UsageError{"--observer given twice"};
                observerGiven = true;
                // Also keeps a name such as "-session" from being taken for an option.
                if (auto problem = observerNameProblem(*name))
                    throw UsageError{*problem};
                options.observer = *name;
            } else {
                throw UsageError{"unexpected '" + args[i] + "'"};
            }
        }
    } catch (const UsageError& e) {
        err << "mullerlyer: " << e.reason << "\n" << Usage;
        return {std::nullopt, 2};
    }
    return {options, 0};
}
