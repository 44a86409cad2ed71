#pragma once

#include <string>

// A signed integer of unbounded size, held as decimal digit characters, least significant
// digit first: 1205 is held as "5021". Zero is the single digit "0" and is never negative.
// Every operation returns a new value; only assignment and /= change the object.
class Verylong {
  public:
    Verylong();  // zero, as the text constructor gives for a null text
    // The value written in the text: an optional leading '-' (or another ASCII punctuation
    // character, which is dropped), then decimal digits, most significant first. A null text
    // gives zero. The reading stops at the first character that is not a digit; high-order
    // zeros are dropped, and "-0" is zero.
    explicit Verylong(const char* text);
    explicit Verylong(const std::string& text);
    Verylong(int n);  // NOLINT(google-explicit-constructor): literals and 0/1 read naturally

    Verylong(const Verylong&) = default;
    Verylong& operator=(const Verylong&) = default;
    Verylong(Verylong&& other) noexcept;
    Verylong& operator=(Verylong&& other) noexcept;
    ~Verylong() = default;

    Verylong operator-() const;
    // Divides this value by the divisor as / does, keeps the quotient and returns a copy of it.
    Verylong operator/=(const Verylong& divisor);

    friend Verylong operator+(const Verylong& a, const Verylong& b);
    friend Verylong operator-(const Verylong& a, const Verylong& b);
    friend Verylong operator*(const Verylong& a, const Verylong& b);
    // Quotient truncated toward zero; a zero divisor writes "Error : division by zero" to
    // standard error and gives zero.
    friend Verylong operator/(const Verylong& u, const Verylong& v);
    // u - v * (u / v): the remainder has the dividend's sign; a zero divisor gives u.
    friend Verylong operator%(const Verylong& u, const Verylong& v);

    friend bool operator==(const Verylong& a, const Verylong& b);
    friend bool operator!=(const Verylong& a, const Verylong& b);
    friend bool operator<(const Verylong& a, const Verylong& b);
    friend bool operator>(const Verylong& a, const Verylong& b);

    friend Verylong Abs(const Verylong& v);
    friend Verylong Pow(const Verylong& base, const Verylong& exponent);
    friend Verylong Gcd(const Verylong& a, const Verylong& b);
    friend double ToDouble(const Verylong& v);
    friend std::string ToString(const Verylong& v);

    // The stored form, for callers that must look at sizes without copying.
    int GetLength() const { return length; }
    bool IsNegative() const { return negative != 0; }
    bool IsZero() const { return length == 1 && vlstr[0] == '0'; }
    bool IsOne() const { return length == 1 && vlstr[0] == '1' && negative == 0; }
    const std::string& GetDigits() const { return vlstr; }  // least significant first

  private:
    Verylong(std::string digits, int neg);  // digits already trimmed

    std::string vlstr;  // digit characters, least significant first
    int length;         // number of digit characters in vlstr
    int negative;       // 1 for a negative value, 0 for zero or a positive value
};

Verylong Abs(const Verylong& v);
// base to the power exponent; exponent 0 gives 1 (also for base 0), a negative exponent 0.
Verylong Pow(const Verylong& base, const Verylong& exponent);
// Greatest common divisor of the magnitudes by Euclid's remainder loop: Gcd(a, 0) = |a|,
// Gcd(0, b) = |b|, never negative.
Verylong Gcd(const Verylong& a, const Verylong& b);
// Accumulated in double precision from the least significant digit up; infinity when the
// magnitude is beyond the double range.
double ToDouble(const Verylong& v);
std::string ToString(const Verylong& v);  // decimal, '-' first for a negative value

extern const Verylong Zero;
extern const Verylong One;
extern const Verylong Two;
