#pragma once
// Student's t distribution, for the interval of a mean over a few observers.

// P(T <= t) with df degrees of freedom (df > 0, not necessarily whole).
double studentTCdf(double t, double df);

// The t with P(T <= t) = probability, 0 < probability < 1.
double studentTQuantile(double probability, double df);
