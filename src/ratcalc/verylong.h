#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A signed integer of unbounded size, held as its magnitude in binary limbs of 32 bits, least
// significant limb first, with no high zero limb, and a sign. Zero has no limb and is never
// negative. The decimal form (the text constructor, ToString, GetDigits, GetLength) is converted
// on demand. Every operation returns a new value; only assignment and /= change the object.
class Verylong {
  public:
    using Limb = std::uint32_t;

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

    // Decimal digits of the magnitude (1 for zero), found from the bit length; only a value
    // within a hair of a power of ten is compared with that power.
    int GetLength() const;
    bool IsNegative() const { return negative != 0; }
    bool IsZero() const { return limbs.empty(); }
    bool IsOne() const { return limbs.size() == 1 && limbs[0] == 1 && negative == 0; }
    // The decimal digit characters of the magnitude, least significant first ("5021" for
    // 1205, "0" for zero), built on each call.
    std::string GetDigits() const;

    // The binary form, for callers that judge sizes and magnitudes without decimal digits.
    std::size_t BitLength() const;                          // 0 for zero
    std::size_t LimbCount() const { return limbs.size(); }  // limbs of 32 bits
    // log10 of the magnitude (not zero), from its leading 64 bits: relative error near 1e-16.
    double Log10Abs() const;
    // The leading 64 bits of the magnitude (all of it when shorter) as a double, and the number
    // of lower bits dropped: |v| is near the double times 2^dropped.
    double LeadingBits(std::size_t& dropped) const;
    // The magnitude as a word when it fits 64 bits.
    bool GetWord(std::uint64_t& magnitude) const;

  private:
    Verylong(std::vector<Limb> magnitude, bool neg);  // magnitude already trimmed

    std::vector<Limb> limbs;  // the magnitude, least significant limb first
    int negative;             // 1 for a negative value, 0 for zero or a positive value
};

Verylong Abs(const Verylong& v);
// base to the power exponent; exponent 0 gives 1 (also for base 0), a negative exponent 0.
Verylong Pow(const Verylong& base, const Verylong& exponent);
// Greatest common divisor of the magnitudes: Gcd(a, 0) = |a|, Gcd(0, b) = |b|, never
// negative. Lehmer's method: most remainder steps are taken on the leading 62 bits (124 for
// numbers of a hundred limbs and more) and applied to the whole numbers in one pass.
Verylong Gcd(const Verylong& a, const Verylong& b);
// The binary greatest common divisor of two words; Gcd64(a, 0) = a.
std::uint64_t Gcd64(std::uint64_t a, std::uint64_t b);
// Accumulated in double precision from the least significant decimal digit up; infinity when
// the magnitude is beyond the double range.
double ToDouble(const Verylong& v);
std::string ToString(const Verylong& v);  // decimal, '-' first for a negative value

extern const Verylong Zero;
extern const Verylong One;
extern const Verylong Two;
