#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ratcalc/verylong.h"

// An exact fraction of two integers, always in lowest terms with a positive denominator; the
// sign is the numerator's. The one exception is a value whose construction met a zero
// denominator: it keeps the numerator it was given and the denominator 0, unreduced, and
// "Zero denominator in Rational Number " is written to standard error.
//
// The answers students type are fractions of small numbers, and the evaluator runs on every
// keystroke: a value whose parts fit a machine word is held and computed in machine words
// (every step checked for overflow, no heap), and only a value that outgrows them is held as
// two Verylong numbers. The two forms give the same results; which one holds a value is never
// visible except through IsSmall.
class Rational {
  public:
    Rational();                                // 0/1
    Rational(const Verylong& n);               // NOLINT(google-explicit-constructor): n/1
    Rational(Verylong numer, Verylong denom);  // numer/denom, normalised

    // The same values from machine integers, without digit text.
    static Rational Integer(std::int64_t n);
    static Rational Fraction(std::int64_t numer, std::int64_t denom);
    // numer/denom normalised but held as Verylong digits whatever its size, so that arithmetic
    // on it takes the digit path: the tests set that path against the machine-word one.
    static Rational InDigits(Verylong numer, Verylong denom);

    Rational(const Rational& other);
    Rational& operator=(const Rational& other);
    Rational(Rational&& other) noexcept = default;
    Rational& operator=(Rational&& other) noexcept = default;
    ~Rational();

    Verylong GetNumerator() const;
    Verylong GetDenominator() const;
    Verylong Numerator() const { return GetNumerator(); }
    Verylong Denominator() const { return GetDenominator(); }

    // Questions the evaluator asks of every value, answered without building digits.
    bool IsSmall() const { return !digits_; }  // held in machine words
    bool IsZero() const;                       // the numerator is zero (also for 0/0)
    bool IsInteger() const;                    // the denominator is 1
    int NumeratorLength() const;               // decimal digits of the numerator's magnitude
    int DenominatorLength() const;
    // Limbs of 32 bits of the longer part: the size that the cost of an operation goes by.
    std::size_t LimbCount() const;
    // The parts, when the value is held in machine words.
    bool GetSmall(std::int64_t& numer, std::int64_t& denom) const;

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
    friend Rational Pow(const Rational& base, std::int64_t n);
    friend double ToDouble(const Rational& r);
    friend std::string ToString(const Rational& r);

  private:
    struct Digits {
        Verylong numerator;
        Verylong denominator;
    };
    class Parts;
    struct Reduced {};
    // For parts already known to be in lowest terms with a positive denominator: held in
    // machine words when both fit.
    Rational(Verylong numer, Verylong denom, Reduced);
    static Rational Word(std::int64_t numer, std::int64_t denom);  // reduced, denom > 0
    void Normalize();
    void Shrink();  // to machine words when both parts fit
    static Rational Sum(const Rational& x, const Rational& y, bool subtract);
    static Rational LongSum(const Rational& x, const Rational& y, bool subtract);
    static Rational LongProduct(const Rational& x, const Rational& y);
    static Rational LongQuotient(const Rational& x, const Rational& y);
    static Rational LongPow(const Rational& base, const Verylong& n);

    // Machine-word form: num_/den_ with den_ > 0, reduced, and neither part the most negative
    // word (so that every negation and magnitude is itself a word). digits_ is null then.
    std::int64_t num_ = 0;
    std::int64_t den_ = 1;
    std::unique_ptr<Digits> digits_;
};

// base to the integer power n: numerator and denominator each raised to |n|, the quotient
// turned over for n <= 0 (so 0^0 = 1/1 and 0^-1 is the zero-denominator value 1/0). The parts
// of a reduced base stay coprime, so the result needs no reduction.
Rational Pow(const Rational& base, const Verylong& n);
Rational Pow(const Rational& base, std::int64_t n);

// The numerator's double divided by the denominator's double. When one of them is beyond the
// double range the quotient is formed from their leading bits instead, so that a value such as
// (2/3)^1000 still gives its double. A zero denominator gives an infinity or a NaN.
double ToDouble(const Rational& r);
// "p/q" in decimal, "p/0" for the zero-denominator value.
std::string ToString(const Rational& r);
