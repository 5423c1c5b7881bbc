#pragma once
// Judgments to write and read back in the results tests.
#include <string>

#include "results/Judgment.h"

// The n-th judgment (from 1) of a run: series and trial follow from n, the values differ
// from row to row so that a row out of place or changed is seen.
inline Judgment numberedJudgment(int n, const std::string& observer = "観察者A")
{
    Judgment j;
    j.session = "2026-12-17T10:56:20.123+09:00 labpc 4242";
    j.observer = observer;
    j.series = (n - 1) / 11 + 1;
    j.trial = (n - 1) % 11 + 1;
    j.time = "2026-12-17T10:57:" + std::to_string(10 + n % 50) + ".250+09:00";
    j.figure = {n % 4, 150, 3, 0, 255, 1, 2, 0, 30, 45, 80 + n};
    j.compLength = 100 + 10 * ((n * 7) % 11);
    j.compHeight = 3;
    j.longer = n % 3 != 0;
    j.rtMs = 400 + n + 0.5;
    return j;
}
