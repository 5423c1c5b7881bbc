/*
 * Counts how many of the run record's judgments have been handed over: allJudgments sets the count
 * to the whole record, and newJudgments hands out only those after it and moves the count on.
 */
#include "analysisform/RunFollower.h"

GatheredJudgments RunFollower::allJudgments()
{
    std::vector<Judgment> run = recording_.record().judgments();
    handedOver_ = run.size();
    // The results file's path only while recording, an empty one otherwise.
    return gatherJudgments(recording_.recording() ? recording_.path() : std::string(), recording_.session(),
                           std::move(run));
}

std::vector<Judgment> RunFollower::newJudgments()
{
    const RunRecord& record = recording_.record();
    std::vector<Judgment> judgments;
    for (; handedOver_ < record.size(); ++handedOver_)
        judgments.push_back(record[handedOver_]);
    return judgments;
}
