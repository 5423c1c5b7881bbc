#pragma once
// The psychometric function's shape F at one point eta of the linear predictor, with what the
// fit needs, each part computed without loss where F is near 0 or 1.
#include "analysis/PsychometricModel.h"

struct LinkPoint {
    double value = 0;          // F(eta)
    double complement = 0;     // 1 - F(eta), computed as F(-eta)
    double logValue = 0;       // ln F(eta), finite however far out eta lies
    double logComplement = 0;  // ln (1 - F(eta))
    double density = 0;        // F'(eta)
    double ratio = 0;          // F' / F
    double complementRatio = 0; // F' / (1 - F)
};

LinkPoint evaluateLink(PsychometricModel model, double eta);

// The distance in eta from the 50 % point to the 75 % point of F: ln 3 for the logistic,
// the normal quartile 0.674489… for the cumulative normal. The JND is this over |slope|.
double quartileDistance(PsychometricModel model);
