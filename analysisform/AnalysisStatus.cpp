/*
 * Builds the status line and its tool tip from an AnalysisStatus. The line adds each part only
 * where it has something to say and names just the first problem; the tool tip lists every
 * problem.
 */
#include "analysisform/AnalysisStatus.h"

std::string analysisStatusText(const AnalysisStatus& status)
{
    std::string text = "判断 " + std::to_string(status.shown) + " 件";
    // The two counts differ while judgments are still being fitted, e.g. shown 40 and received 43
    // adds the bracket with 43.
    if (status.received != status.shown)
        text += "（" + std::to_string(status.received) + " 件まで集計中）";
    if (status.duplicates > 0)
        text += "　重複した行 " + std::to_string(status.duplicates) + " 行は 1 回だけ数えました";
    if (!status.problems.empty())
        text += "　読めなかったもの " + std::to_string(status.problems.size()) + " 件: " + status.problems.front();
    if (!status.fitError.empty())
        text += "　集計できません: " + status.fitError;
    return text;
}

std::string analysisStatusToolTip(const AnalysisStatus& status)
{
    std::string tip;
    for (const std::string& problem : status.problems)
        tip += (tip.empty() ? "" : "\n") + problem;
    return tip;
}
