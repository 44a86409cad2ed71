#pragma once
// Probabilities of the catalogue shown as the fractions they are, for the
// verdicts, the renewal lines and the reference lines of the charts.

#include <QString>
#include <cstdint>
#include <optional>

#include "model/outcomes.h"

// A probability of the catalogue as the fraction it is: the tabled doubles
// are quotients of small integers, found again here by the nearest fraction
// with a denominator up to a million. Empty when no such fraction lies
// within 1e-12 of the value.
struct TFraction {
    std::int64_t Num = 0;
    std::int64_t Den = 1;
};
std::optional<TFraction> NearestFraction(double value);
// The quotient of two fractions, reduced; empty when the divisor is 0.
std::optional<TFraction> Divide(const TFraction& a, const TFraction& b);
// "5/16", "0", "1", or the decimal value when no fraction is found.
QString ProbabilityText(double value);
// An exact probability: "5/16", "0", "1".
QString ProbabilityText(const TExact& p);
QString FractionText(const TFraction& f);
