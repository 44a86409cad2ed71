#include "ratcalc/rational.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <utility>

// Every result is the unique lowest-terms form, so the order of the work is free. The operations
// cancel common factors of the operands before they multiply (the way one adds fractions by
// their least common denominator), which keeps the greatest common divisors small: adding 1/n to
// a sum with a denominator of hundreds of digits then costs a division by n, not a Euclid loop
// over two long numbers.
//
// The machine-word path does the same steps in 64-bit integers. Any step that would overflow
// hands both operands to the digit path, which computes the exact result; a result of the digit
// path whose parts fit words again goes back to words.

namespace {

// Products of two words compared exactly; the compiler's 128-bit type is an extension.
__extension__ typedef __int128 Wide;

using i64 = std::int64_t;
using u64 = std::uint64_t;
constexpr i64 kMinWord = std::numeric_limits<i64>::min();

void ReportZeroDenominator() {
    std::cerr << "Zero denominator in Rational Number " << std::endl;
}

// The leading bits of a value as a double m and the power of two e with v ~ m * 2^e.
double Leading(const Verylong& v, int& e) {
    std::size_t dropped = 0;
    const double m = v.LeadingBits(dropped);
    e = static_cast<int>(dropped);
    return v.IsNegative() ? -m : m;
}

u64 Magnitude(i64 v) {
    return v < 0 ? static_cast<u64>(-v) : static_cast<u64>(v);  // v is never the most negative
}

// The value of a Verylong as a word, when it is one (the most negative word excluded).
bool ToWord(const Verylong& v, i64& out) {
    u64 m = 0;
    if (!v.GetWord(m) || m > static_cast<u64>(std::numeric_limits<i64>::max())) return false;
    out = v.IsNegative() ? -static_cast<i64>(m) : static_cast<i64>(m);
    return true;
}

Verylong FromWord(i64 v) {
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        return Verylong(static_cast<int>(v));
    }
    return Verylong(std::to_string(v));
}

int DigitCount(u64 m) {
    int n = 1;
    while (m >= 10) {
        m /= 10;
        ++n;
    }
    return n;
}

// |x| <= 2^53: the double of the digit accumulation is then the exact value, as is the plain
// conversion.
bool ExactInDouble(i64 x) {
    return Magnitude(x) <= (u64{1} << 53);
}

// base^m in words, false on overflow. The running square is formed only while it is needed.
bool PowWord(i64 base, u64 m, i64& out) {
    i64 acc = 1;
    i64 run = base;
    for (;;) {
        if ((m & 1) != 0 && __builtin_mul_overflow(acc, run, &acc)) return false;
        m >>= 1;
        if (m == 0) break;
        if (__builtin_mul_overflow(run, run, &run)) return false;
    }
    if (acc == kMinWord) return false;
    out = acc;
    return true;
}

}  // namespace

// The parts of a value as Verylong numbers: borrowed from a value held in digits, built for one
// held in words.
class Rational::Parts {
  public:
    explicit Parts(const Rational& r) {
        if (r.digits_) {
            n_ = &r.digits_->numerator;
            d_ = &r.digits_->denominator;
        } else {
            ownN_ = FromWord(r.num_);
            ownD_ = FromWord(r.den_);
        }
    }
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;
    const Verylong& n() const { return n_ ? *n_ : ownN_; }
    const Verylong& d() const { return d_ ? *d_ : ownD_; }

  private:
    const Verylong* n_ = nullptr;
    const Verylong* d_ = nullptr;
    Verylong ownN_;
    Verylong ownD_;
};

Rational::Rational() = default;

Rational::Rational(const Verylong& n) {
    if (ToWord(n, num_)) return;
    digits_ = std::make_unique<Digits>(Digits{n, Verylong(1)});
}

Rational::Rational(Verylong numer, Verylong denom) {
    i64 n = 0;
    i64 d = 0;
    if (ToWord(numer, n) && ToWord(denom, d) && d != 0) {
        *this = Fraction(n, d);
        return;
    }
    digits_ = std::make_unique<Digits>(Digits{std::move(numer), std::move(denom)});
    if (digits_->denominator.IsZero()) {
        ReportZeroDenominator();
        return;
    }
    if (digits_->denominator.IsNegative()) {
        digits_->numerator = -digits_->numerator;
        digits_->denominator = -digits_->denominator;
    }
    Normalize();
    Shrink();
}

Rational::Rational(Verylong numer, Verylong denom, Reduced)
    : digits_(std::make_unique<Digits>(Digits{std::move(numer), std::move(denom)})) {
    Shrink();
}

Rational Rational::Word(i64 numer, i64 denom) {
    Rational r;
    r.num_ = numer;
    r.den_ = denom;
    return r;
}

Rational Rational::Integer(i64 n) {
    if (n == kMinWord) return Rational(Verylong(std::to_string(n)));
    return Word(n, 1);
}

Rational Rational::Fraction(i64 numer, i64 denom) {
    if (numer == kMinWord || denom == kMinWord) {
        return Rational(Verylong(std::to_string(numer)), Verylong(std::to_string(denom)));
    }
    if (denom == 0) {
        Rational r;
        r.digits_ = std::make_unique<Digits>(Digits{FromWord(numer), Verylong()});
        ReportZeroDenominator();
        return r;
    }
    if (denom < 0) {
        numer = -numer;
        denom = -denom;
    }
    const u64 g = Gcd64(Magnitude(numer), static_cast<u64>(denom));
    return Word(numer / static_cast<i64>(g), denom / static_cast<i64>(g));
}

Rational Rational::InDigits(Verylong numer, Verylong denom) {
    Rational r(std::move(numer), std::move(denom));
    if (!r.digits_)
        r.digits_ = std::make_unique<Digits>(Digits{FromWord(r.num_), FromWord(r.den_)});
    return r;
}

Rational::Rational(const Rational& other)
    : num_(other.num_),
      den_(other.den_),
      digits_(other.digits_ ? std::make_unique<Digits>(*other.digits_) : nullptr) {}

Rational& Rational::operator=(const Rational& other) {
    if (this != &other) {
        num_ = other.num_;
        den_ = other.den_;
        digits_ = other.digits_ ? std::make_unique<Digits>(*other.digits_) : nullptr;
    }
    return *this;
}

Rational::~Rational() = default;

void Rational::Normalize() {
    Verylong& numerator = digits_->numerator;
    Verylong& denominator = digits_->denominator;
    if (denominator.IsOne()) return;
    Verylong g = Gcd(numerator, denominator);
    if (!g.IsOne()) {
        numerator /= g;
        denominator /= g;
    }
}

void Rational::Shrink() {
    i64 n = 0;
    i64 d = 0;
    if (!digits_ || digits_->denominator.IsZero()) return;
    if (ToWord(digits_->numerator, n) && ToWord(digits_->denominator, d)) {
        num_ = n;
        den_ = d;
        digits_.reset();
    }
}

Verylong Rational::GetNumerator() const {
    return digits_ ? digits_->numerator : FromWord(num_);
}

Verylong Rational::GetDenominator() const {
    return digits_ ? digits_->denominator : FromWord(den_);
}

bool Rational::IsZero() const {
    return digits_ ? digits_->numerator.IsZero() : num_ == 0;
}

bool Rational::IsInteger() const {
    return digits_ ? digits_->denominator.IsOne() : den_ == 1;
}

int Rational::NumeratorLength() const {
    return digits_ ? digits_->numerator.GetLength() : DigitCount(Magnitude(num_));
}

int Rational::DenominatorLength() const {
    return digits_ ? digits_->denominator.GetLength() : DigitCount(static_cast<u64>(den_));
}

std::size_t Rational::LimbCount() const {
    if (!digits_) return 2;
    return std::max(digits_->numerator.LimbCount(), digits_->denominator.LimbCount());
}

bool Rational::GetSmall(i64& numer, i64& denom) const {
    if (digits_) return false;
    numer = num_;
    denom = den_;
    return true;
}

Rational Rational::operator-() const {
    if (!digits_) return Word(-num_, den_);
    if (digits_->denominator.IsZero()) {
        return Rational(-digits_->numerator, digits_->denominator);  // reports again
    }
    return Rational(-digits_->numerator, digits_->denominator, Reduced{});
}

Rational Rational::Sum(const Rational& x, const Rational& y, bool subtract) {
    if (!x.digits_ && !y.digits_) {
        const i64 xn = x.num_;
        const i64 xd = x.den_;
        const i64 yn = subtract ? -y.num_ : y.num_;
        const i64 yd = y.den_;
        i64 t = 0;
        if (xd == 1 && yd == 1) {
            if (!__builtin_add_overflow(xn, yn, &t) && t != kMinWord) return Word(t, 1);
        } else {
            const u64 g = Gcd64(static_cast<u64>(xd), static_cast<u64>(yd));
            const i64 xg = xd / static_cast<i64>(g);
            const i64 yg = yd / static_cast<i64>(g);
            i64 a = 0;
            i64 b = 0;
            if (!__builtin_mul_overflow(xn, yg, &a) && !__builtin_mul_overflow(yn, xg, &b) &&
                !__builtin_add_overflow(a, b, &t) && t != kMinWord) {
                if (t == 0) return Rational();
                // Whatever t shares with the common denominator it shares with g.
                const i64 g2 = g == 1 ? 1 : static_cast<i64>(Gcd64(Magnitude(t), g));
                i64 d = 0;
                if (!__builtin_mul_overflow(xg, yd / g2, &d)) return Word(t / g2, d);
            }
        }
    }
    return LongSum(x, y, subtract);
}

Rational Rational::LongSum(const Rational& x, const Rational& y, bool subtract) {
    const Parts px(x);
    const Parts py(y);
    const Verylong& xn = px.n();
    const Verylong& xd = px.d();
    const Verylong& yd = py.d();
    const Verylong yn = subtract ? -py.n() : py.n();
    if (xd.IsZero() || yd.IsZero()) return Rational(xn * yd + yn * xd, xd * yd);
    if (xd.IsOne() && yd.IsOne()) return Rational(xn + yn, Verylong(1), Reduced{});
    const Verylong g = Gcd(xd, yd);
    if (g.IsOne()) return Rational(xn * yd + yn * xd, xd * yd, Reduced{});
    const Verylong xg = xd / g;
    const Verylong yg = yd / g;
    Verylong t = xn * yg + yn * xg;
    if (t.IsZero()) return Rational();
    // Whatever t shares with the common denominator it shares with g.
    const Verylong g2 = Gcd(t, g);
    if (g2.IsOne()) return Rational(std::move(t), xg * yd, Reduced{});
    return Rational(t / g2, xg * (yd / g2), Reduced{});
}

Rational operator+(const Rational& x, const Rational& y) {
    return Rational::Sum(x, y, false);
}

Rational operator-(const Rational& x, const Rational& y) {
    return Rational::Sum(x, y, true);
}

Rational operator*(const Rational& x, const Rational& y) {
    if (!x.digits_ && !y.digits_) {
        const u64 g1 = Gcd64(Magnitude(x.num_), static_cast<u64>(y.den_));
        const u64 g2 = Gcd64(Magnitude(y.num_), static_cast<u64>(x.den_));
        i64 n = 0;
        i64 d = 0;
        if (!__builtin_mul_overflow(x.num_ / static_cast<i64>(g1), y.num_ / static_cast<i64>(g2),
                                    &n) &&
            !__builtin_mul_overflow(x.den_ / static_cast<i64>(g2), y.den_ / static_cast<i64>(g1),
                                    &d) &&
            n != kMinWord) {
            return Rational::Word(n, d);
        }
    }
    return Rational::LongProduct(x, y);
}

Rational Rational::LongProduct(const Rational& x, const Rational& y) {
    const Parts px(x);
    const Parts py(y);
    const Verylong& xnum = px.n();
    const Verylong& xden = px.d();
    const Verylong& ynum = py.n();
    const Verylong& yden = py.d();
    if (xden.IsZero() || yden.IsZero()) return Rational(xnum * ynum, xden * yden);
    if (xden.IsOne() && yden.IsOne()) return Rational(xnum * ynum, Verylong(1), Reduced{});
    const Verylong g1 = Gcd(xnum, yden);
    const Verylong g2 = Gcd(ynum, xden);
    const Verylong xn = g1.IsOne() ? xnum : xnum / g1;
    const Verylong yd = g1.IsOne() ? yden : yden / g1;
    const Verylong yn = g2.IsOne() ? ynum : ynum / g2;
    const Verylong xd = g2.IsOne() ? xden : xden / g2;
    return Rational(xn * yn, xd * yd, Reduced{});
}

Rational operator/(const Rational& x, const Rational& y) {
    if (!y.digits_ && y.num_ != 0) {
        // The reciprocal of a reduced word fraction is one as well.
        const Rational reciprocal =
            y.num_ < 0 ? Rational::Word(-y.den_, -y.num_) : Rational::Word(y.den_, y.num_);
        return x * reciprocal;
    }
    return Rational::LongQuotient(x, y);
}

Rational Rational::LongQuotient(const Rational& x, const Rational& y) {
    const Parts px(x);
    const Parts py(y);
    if (px.d().IsZero() || py.d().IsZero() || py.n().IsZero()) {
        return Rational(px.n() * py.d(), px.d() * py.n());
    }
    const Rational reciprocal(py.n().IsNegative() ? -py.d() : py.d(), Abs(py.n()), Reduced{});
    return x * reciprocal;
}

Rational& Rational::operator+=(const Rational& y) {
    return *this = *this + y;
}
Rational& Rational::operator-=(const Rational& y) {
    return *this = *this - y;
}
Rational& Rational::operator*=(const Rational& y) {
    return *this = *this * y;
}
Rational& Rational::operator/=(const Rational& y) {
    return *this = *this / y;
}

bool operator>(const Rational& x, const Rational& y) {
    if (!x.digits_ && !y.digits_) {
        return static_cast<Wide>(x.num_) * y.den_ > static_cast<Wide>(y.num_) * x.den_;
    }
    const Rational::Parts px(x);
    const Rational::Parts py(y);
    const Verylong d = px.n() * py.d() - py.n() * px.d();
    return !d.IsNegative() && !d.IsZero();
}

Rational Pow(const Rational& base, i64 n) {
    if (!base.digits_ && n != kMinWord && !(base.num_ == 0 && n < 0)) {
        const u64 m = Magnitude(n);
        i64 l = 0;
        i64 r = 0;
        if (PowWord(base.num_, m, l) && PowWord(base.den_, m, r)) {
            if (n > 0) return Rational::Word(l, r);
            if (l < 0) return Rational::Word(-r, -l);
            return Rational::Word(r, l);
        }
    }
    return Rational::LongPow(base, FromWord(n));
}

Rational Pow(const Rational& base, const Verylong& n) {
    i64 w = 0;
    if (!base.digits_ && ToWord(n, w)) return Pow(base, w);
    return Rational::LongPow(base, n);
}

Rational Rational::LongPow(const Rational& base, const Verylong& n) {
    const Parts p(base);
    const Verylong m = Abs(n);
    Verylong l = Pow(p.n(), m);
    Verylong r = Pow(p.d(), m);
    const bool positive = !n.IsNegative() && !n.IsZero();
    if (p.d().IsZero()) {  // as the two-value construction has it, with its report
        return positive ? Rational(std::move(l), std::move(r))
                        : Rational(std::move(r), std::move(l));
    }
    if (positive) return Rational(std::move(l), std::move(r), Reduced{});
    if (l.IsZero()) return Rational(std::move(r), std::move(l));  // zero to a negative power
    if (l.IsNegative()) return Rational(-r, -l, Reduced{});
    return Rational(std::move(r), std::move(l), Reduced{});
}

double ToDouble(const Rational& r) {
    if (!r.digits_ && ExactInDouble(r.num_) && ExactInDouble(r.den_)) {
        return static_cast<double>(r.num_) / static_cast<double>(r.den_);
    }
    const Rational::Parts p(r);
    const double n = ToDouble(p.n());
    const double d = ToDouble(p.d());
    if (p.d().IsZero() || (std::isfinite(n) && std::isfinite(d))) return n / d;
    int en = 0;
    int ed = 0;
    const double mn = Leading(p.n(), en);
    const double md = Leading(p.d(), ed);
    // The power of two applied once to the quotient of the leading bits, which is near 1: a
    // quotient near either end of the double range is not lost to an overflow on the way.
    return std::ldexp(mn / md, en - ed);
}

std::string ToString(const Rational& r) {
    if (!r.digits_) return std::to_string(r.num_) + "/" + std::to_string(r.den_);
    return ToString(r.digits_->numerator) + "/" + ToString(r.digits_->denominator);
}
