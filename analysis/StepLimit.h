#pragma once
// The likelihood of the lapse model P("大") = λ + (1 − 2λ) F(b0 + b1 x) where the slope grows
// without bound: the curve becomes a step, λ on one side and 1 − λ on the other, and a level
// that the step sits on keeps any proportion between. The best such step is the supremum of
// the likelihood at infinite slope; when no finite curve does better, the likelihood has no
// maximum. The levels are taken in order of x, each x once.
#include <span>

#include "analysis/PsychometricFit.h"

struct StepLimit {
    double logLikelihood = 0; // the supremum along this step
    double lapse = 0;         // λ of the best step, in [0, maxLapse]
    bool rising = false;      // "大" above the step: the answers reversed
    // Where the 50 % point lies, from the counts, as for separated data: the levels on
    // either side of the step, or the level the step sits on and its neighbour on the side
    // of its majority (the level itself at exactly half). NaN where no level lies there.
    double low = 0;
    double high = 0;
};

// The best step over every place (between two levels, or on one) and both directions. Needs
// at least two levels with judgments.
StepLimit bestStepLimit(std::span<const BinomialLevel> levels);
