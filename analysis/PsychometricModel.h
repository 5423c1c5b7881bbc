#pragma once
// The shape of the psychometric function: the logistic or the cumulative normal.
enum class PsychometricModel { Logistic, Normal };
