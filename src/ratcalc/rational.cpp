#include "ratcalc/rational.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>

// Every result is the unique lowest-terms form, so the order of the work is free. The operations
// cancel common factors of the operands before they multiply (the way one adds fractions by
// their least common denominator), which keeps the greatest common divisors small: adding 1/n to
// a sum with a denominator of hundreds of digits then costs a division by n, not a Euclid loop
// over two long numbers.

namespace {

void ReportZeroDenominator() {
    std::cerr << "Zero denominator in Rational Number " << std::endl;
}

// The leading digits of a value as a double m and the power of ten e with v ~ m * 10^e.
double Leading(const Verylong& v, int& e) {
    const std::string& d = v.GetDigits();
    const int k = std::min(v.GetLength(), 17);
    double m = 0;
    for (int i = 0; i < k; ++i) m = m * 10 + (d[d.size() - 1 - static_cast<std::size_t>(i)] - '0');
    e = v.GetLength() - k;
    return v.IsNegative() ? -m : m;
}

}  // namespace

Rational::Rational() : numerator(0), denominator(1) {}

Rational::Rational(const Verylong& n) : numerator(n), denominator(1) {}

Rational::Rational(Verylong numer, Verylong denom)
    : numerator(std::move(numer)), denominator(std::move(denom)) {
    if (denominator.IsZero()) {
        ReportZeroDenominator();
        return;
    }
    if (denominator.IsNegative()) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Normalize();
}

Rational::Rational(Verylong numer, Verylong denom, Reduced)
    : numerator(std::move(numer)), denominator(std::move(denom)) {}

void Rational::Normalize() {
    if (denominator.IsOne()) return;
    Verylong g = Gcd(numerator, denominator);
    if (!g.IsOne()) {
        numerator /= g;
        denominator /= g;
    }
}

Rational Rational::operator-() const {
    if (denominator.IsZero()) return Rational(-numerator, denominator);  // reports again
    return Rational(-numerator, denominator, Reduced{});
}

Rational Rational::Sum(const Rational& x, const Rational& y, bool subtract) {
    const Verylong yn = subtract ? -y.numerator : y.numerator;
    if (x.denominator.IsZero() || y.denominator.IsZero()) {
        return Rational(x.numerator * y.denominator + yn * x.denominator,
                        x.denominator * y.denominator);
    }
    if (x.denominator.IsOne() && y.denominator.IsOne()) {
        return Rational(x.numerator + yn, Verylong(1), Reduced{});
    }
    const Verylong g = Gcd(x.denominator, y.denominator);
    if (g.IsOne()) {
        return Rational(x.numerator * y.denominator + yn * x.denominator,
                        x.denominator * y.denominator, Reduced{});
    }
    const Verylong xg = x.denominator / g;
    const Verylong yg = y.denominator / g;
    Verylong t = x.numerator * yg + yn * xg;
    if (t.IsZero()) return Rational();
    // Whatever t shares with the common denominator it shares with g.
    const Verylong g2 = Gcd(t, g);
    if (g2.IsOne()) return Rational(std::move(t), xg * y.denominator, Reduced{});
    return Rational(t / g2, xg * (y.denominator / g2), Reduced{});
}

Rational operator+(const Rational& x, const Rational& y) {
    return Rational::Sum(x, y, false);
}

Rational operator-(const Rational& x, const Rational& y) {
    return Rational::Sum(x, y, true);
}

Rational operator*(const Rational& x, const Rational& y) {
    if (x.denominator.IsZero() || y.denominator.IsZero()) {
        return Rational(x.numerator * y.numerator, x.denominator * y.denominator);
    }
    if (x.denominator.IsOne() && y.denominator.IsOne()) {
        return Rational(x.numerator * y.numerator, Verylong(1), Rational::Reduced{});
    }
    const Verylong g1 = Gcd(x.numerator, y.denominator);
    const Verylong g2 = Gcd(y.numerator, x.denominator);
    const Verylong xn = g1.IsOne() ? x.numerator : x.numerator / g1;
    const Verylong yd = g1.IsOne() ? y.denominator : y.denominator / g1;
    const Verylong yn = g2.IsOne() ? y.numerator : y.numerator / g2;
    const Verylong xd = g2.IsOne() ? x.denominator : x.denominator / g2;
    return Rational(xn * yn, xd * yd, Rational::Reduced{});
}

Rational operator/(const Rational& x, const Rational& y) {
    if (x.denominator.IsZero() || y.denominator.IsZero() || y.numerator.IsZero()) {
        return Rational(x.numerator * y.denominator, x.denominator * y.numerator);
    }
    const Rational reciprocal(y.numerator.IsNegative() ? -y.denominator : y.denominator,
                              Abs(y.numerator), Rational::Reduced{});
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
    const Verylong d = x.numerator * y.denominator - y.numerator * x.denominator;
    return !d.IsNegative() && !d.IsZero();
}

Rational Pow(const Rational& base, const Verylong& n) {
    const Verylong m = Abs(n);
    Verylong l = Pow(base.numerator, m);
    Verylong r = Pow(base.denominator, m);
    const bool positive = !n.IsNegative() && !n.IsZero();
    if (base.denominator.IsZero()) {  // as the two-value construction has it, with its report
        return positive ? Rational(std::move(l), std::move(r))
                        : Rational(std::move(r), std::move(l));
    }
    if (positive) return Rational(std::move(l), std::move(r), Rational::Reduced{});
    if (l.IsZero()) return Rational(std::move(r), std::move(l));  // zero to a negative power
    if (l.IsNegative()) return Rational(-r, -l, Rational::Reduced{});
    return Rational(std::move(r), std::move(l), Rational::Reduced{});
}

double ToDouble(const Rational& r) {
    const double n = ToDouble(r.Numerator());
    const double d = ToDouble(r.Denominator());
    if (r.Denominator().IsZero() || (std::isfinite(n) && std::isfinite(d))) return n / d;
    int en = 0;
    int ed = 0;
    const double mn = Leading(r.Numerator(), en);
    const double md = Leading(r.Denominator(), ed);
    // The power of ten in two halves: a quotient near either end of the double range must not
    // be lost because the power alone overflows or underflows.
    const int e = en - ed;
    return mn / md * std::pow(10.0, e / 2) * std::pow(10.0, e - e / 2);
}

std::string ToString(const Rational& r) {
    return ToString(r.Numerator()) + "/" + ToString(r.Denominator());
}
