#pragma once
// The bias-reduced fit (Firth 1993): the maximum of the likelihood penalised by Jeffreys'
// prior, ln L(b) + ½ ln det I(b), I the expected information. Unlike the plain maximum it
// exists for every set of counts at two or more levels, separated or not, and the slope's
// small-sample bias is reduced. For the logistic and the normal curve it equals R's
// brglm2::brglmFit(type = "MPL_Jeffreys").
#include <span>

#include "analysis/PsychometricFit.h"

// converged = false only for fewer than two levels with judgments, or an iteration that
// found no maximum. `deviance` and `logLikelihood` are those of the unpenalised likelihood
// at the estimate, so that they compare with the plain fit's.
// `start`: a converged fit at the same levels to begin from (the bootstrap's refits).
PsychometricFit fitFirth(std::span<const BinomialLevel> levels, PsychometricModel model,
                         const PsychometricFit* start = nullptr);
