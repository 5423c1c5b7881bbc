#pragma once
// Every judgment the analysis window shows: this run's from memory and, while recording, the
// results file's rows of earlier runs, each judgment once, with what could not be read said
// rather than left out silently.
#include <cstddef>
#include <string>
#include <vector>

#include "results/Judgment.h"

struct GatheredJudgments {
    std::vector<Judgment> judgments;
    std::size_t duplicates = 0;        // identical rows counted once
    std::vector<std::string> problems; // rows skipped, a file that could not be read, in Japanese
};

// The file's rows of sessions other than `session` (this run's rows in the file are the
// judgments in `run`, some perhaps not written yet), then `run`. No file when recordedFile is
// empty. A file that cannot be read, or whose rows contradict each other or this run, adds
// none of its rows and says why in `problems`; this run's judgments are always there.
GatheredJudgments gatherJudgments(const std::string& recordedFile, const std::string& session,
                                  std::vector<Judgment> run);
