#pragma once

#include <string>

#include "ratcalc/verylong.h"

// An exact fraction of two Verylong integers, always in lowest terms with a positive
// denominator; the sign is the numerator's. The one exception is a value whose construction met
// a zero denominator: it keeps the numerator it was given and the denominator 0, unreduced, and
// "Zero denominator in Rational Number " is written to standard error.
class Rational {
  public:
    Rational();                                // 0/1
    Rational(const Verylong& n);               // NOLINT(google-explicit-constructor): n/1
    Rational(Verylong numer, Verylong denom);  // numer/denom, normalised

    Verylong GetNumerator() const { return numerator; }
    Verylong GetDenominator() const { return denominator; }
    // The same, without a copy.
    const Verylong& Numerator() const { return numerator; }
    const Verylong& Denominator() const { return denominator; }

    Rational operator-() const;
    Rational& operator+=(const Rational& y);
    Rational& operator-=(const Rational& y);
    Rational& operator*=(const Rational& y);
    Rational& operator/=(const Rational& y);

    friend Rational operator+(const Rational& x, const Rational& y);
    friend Rational operator-(const Rational& x, const Rational& y);
    friend Rational operator*(const Rational& x, const Rational& y);
    friend Rational operator/(const Rational& x, const Rational& y);
    friend bool operator>(const Rational& x, const Rational& y);
    friend Rational Pow(const Rational& base, const Verylong& n);

  private:
    struct Reduced {};
    // For parts already known to be in lowest terms with a positive denominator.
    Rational(Verylong numer, Verylong denom, Reduced);
    void Normalize();
    static Rational Sum(const Rational& x, const Rational& y, bool subtract);

    Verylong numerator;
    Verylong denominator;
};

// base to the integer power n: numerator and denominator each raised to |n|, the quotient
// turned over for n <= 0 (so 0^0 = 1/1 and 0^-1 is the zero-denominator value 1/0). The parts
// of a reduced base stay coprime, so the result needs no reduction.
Rational Pow(const Rational& base, const Verylong& n);

// The numerator's double divided by the denominator's double. When one of them is beyond the
// double range the quotient is formed from their leading digits instead, so that a value such as
// (2/3)^1000 still gives its double. A zero denominator gives an infinity or a NaN.
double ToDouble(const Rational& r);
// "p/q" in decimal, "p/0" for the zero-denominator value.
std::string ToString(const Rational& r);
