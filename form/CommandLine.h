#pragma once
// The window's command line: `mullerlyer [--results FILE] [--observer NAME] [--keys keypad|both]`,
// or --help.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "form/KeyboardRules.h"

struct StartOptions {
    std::optional<std::string> resultsPath; // record every judgment into this file
    std::string observer;                   // may be empty
    AnswerKeys answerKeys = AnswerKeys::Keypad; // --keys both: the top row's 8 and 2 answer too
};

struct CommandLine {
    std::optional<StartOptions> options; // empty: exit with `exitCode` at once
    int exitCode = 0;
};

// Reads the arguments after the program's name, all of them: the toolkit is given none, so
// that no argument of ours is ever taken for one of its options. --help prints the usage on out
// (exit 0); anything else not understood, or an observer's name that the results may not
// hold, prints it on err with the reason (exit 2).
CommandLine parseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
