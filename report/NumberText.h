#pragma once
// Numbers as text, never with a decimal comma from the locale.
#include <string>

// The shortest text that reads back as the same double ("151.01280952248817", "0.5").
std::string shortestText(double value);

// Fixed notation with the given decimals ("151.0").
std::string fixedText(double value, int decimals);
