#pragma once
// The analysis's elementary functions, computed by our own code in extended precision and
// rounded once to double, so that every number the analysis prints, and the bootstrap's
// random stream, is the same on every system: the maths libraries of Linux and of Windows
// round exp, log, erfc … differently in the last bit, which the shortest round-trip numbers of
// the JSON and CSV would show. Only +, −, ×, ÷ and exact scalings by powers of two are used.
// Close to correctly rounded (errors of a few units in the 64th bit before the final rounding).
namespace portable {

double exp(double x);
double log(double x);   // NaN below 0, −∞ at 0
double log1p(double x); // log(1 + x), accurate near 0
double erfc(double x);  // 1 − erf(x), accurate in both tails
double lgamma(double x); // ln Γ(x) for x > 0 (NaN otherwise)

} // namespace portable
