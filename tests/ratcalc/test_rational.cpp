// The rational number.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "capture.h"
#include "ratcalc/ratcalc.h"

namespace {

// The comparisons with this text are exact, down to the space before the newline. Repeating it in
// an expected string counts how many values with a zero denominator were made.
const char* const kZeroDen = "Zero denominator in Rational Number \n";

// Goes through the reducing constructor, so R(6, -4) already holds -3/2 when a test receives it.
Rational R(int p, int q) {
    return Rational(Verylong(p), Verylong(q));
}
std::string S(const Rational& r) {
    return ToString(r);
}

// Euclid's loop on the remainder operator alone, so the check does not lean on the library's own
// Gcd. Signs are dropped first because the loop stops as soon as b is not positive. For 6 and 4
// the pair goes (6, 4), (4, 2), (2, 0) and 2 is returned; with b zero the result is the magnitude
// of a.
Verylong ReferenceGcd(Verylong a, Verylong b) {
    a = Abs(a);
    b = Abs(b);
    while (b > Zero) {
        Verylong r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Lowest terms with a positive denominator.
::testing::AssertionResult Normalised(const Rational& r) {
    // Tested first, so a zero denominator is reported here and never reaches the divisor check.
    if (!(r.GetDenominator() > Zero)) {
        return ::testing::AssertionFailure() << ToString(r) << ": denominator not positive";
    }
    // A zero numerator gives the denominator itself as the divisor, so zero passes only as 0/1.
    if (ReferenceGcd(r.GetNumerator(), r.GetDenominator()) != One) {
        return ::testing::AssertionFailure() << ToString(r) << ": not in lowest terms";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Rational, Construction) {
    EXPECT_EQ(S(Rational()), "0/1");
    EXPECT_EQ(S(Rational(Verylong(5))), "5/1");
    EXPECT_EQ(S(R(6, -4)), "-3/2");
    EXPECT_EQ(S(R(-6, -4)), "3/2");
    EXPECT_EQ(S(R(-6, 4)), "-3/2");
    EXPECT_EQ(S(R(0, 7)), "0/1");
    EXPECT_EQ(S(R(0, -7)), "0/1");
    // Asks the numerator directly: the sign moved up from the denominator must not stick to a
    // zero.
    EXPECT_FALSE(R(0, -7).GetNumerator().IsNegative());
    EXPECT_EQ(S(R(12, 36)), "1/3");
    EXPECT_EQ(S(R(7, 1)), "7/1");
}

TEST(Rational, GettersGiveCopies) {
    const Rational r = R(3, 4);
    Verylong n = r.GetNumerator();
    n = Verylong(99);
    EXPECT_EQ(S(r), "3/4");
    EXPECT_EQ(ToString(r.GetDenominator()), "4");
}

TEST(Rational, Arithmetic) {
    EXPECT_EQ(S(R(1, 2) + R(1, 3)), "5/6");
    EXPECT_EQ(S(R(1, 2) - R(1, 2)), "0/1");
    EXPECT_EQ(S(R(2, 3) * R(3, 4)), "1/2");
    EXPECT_EQ(S(R(1, 2) / R(1, 4)), "2/1");
    // The cross product is 4 over -2, so the sign has to move to the numerator as well as the
    // factor 2 being cancelled.
    EXPECT_EQ(S(R(1, 2) / R(-1, 4)), "-2/1");
    EXPECT_EQ(S(-R(3, 4)), "-3/4");
    EXPECT_EQ(S(-Rational()), "0/1");
    EXPECT_EQ(S(R(1, 6) + R(1, 6)), "1/3");
    EXPECT_EQ(S(R(1, 6) + R(-1, 6)), "0/1");
    EXPECT_EQ(S(R(5, 6) * R(0, 1)), "0/1");
    EXPECT_EQ(S(R(0, 1) * R(5, 6)), "0/1");
    EXPECT_EQ(S(R(0, 1) / R(5, 6)), "0/1");
    // The denominators share the factor 5: 9/30 + 14/30 = 23/30. The difference below gives -5/30,
    // which still has to be reduced to -1/6.
    EXPECT_EQ(S(R(3, 10) + R(7, 15)), "23/30");
    EXPECT_EQ(S(R(3, 10) - R(7, 15)), "-1/6");
    EXPECT_EQ(S(R(-4, 9) * R(-27, 8)), "3/2");
    EXPECT_EQ(S(R(-4, 9) / R(-8, 27)), "3/2");
}

TEST(Rational, CompoundAssignment) {
    Rational x = R(1, 2);
    const Rational y = R(1, 3);
    Rational& same = (x += y);
    EXPECT_EQ(&same, &x);
    EXPECT_EQ(S(x), "5/6");
    EXPECT_EQ(S(y), "1/3");
    x -= y;
    EXPECT_EQ(S(x), "1/2");
    x *= y;
    EXPECT_EQ(S(x), "1/6");
    x /= y;
    EXPECT_EQ(S(x), "1/2");
    // Both operands are the same object, so the update must not overwrite a part that it still has
    // to read from the right-hand side.
    x += x;
    EXPECT_EQ(S(x), "1/1");
}

TEST(Rational, Greater) {
    EXPECT_TRUE(R(1, 3) > R(1, 4));
    EXPECT_FALSE(R(1, 4) > R(1, 3));
    EXPECT_FALSE(R(1, 2) > R(1, 2));
    EXPECT_TRUE(Rational() > R(-1, 2));
    EXPECT_FALSE(R(-1, 2) > Rational());
    // Among negatives the smaller magnitude is the greater value: over the common denominator 6
    // this compares -2 with -3.
    EXPECT_TRUE(R(-1, 3) > R(-1, 2));
}

TEST(Rational, ZeroDenominator) {
    // The capture has to exist before the first value is built, since the message is written
    // during construction. Its text accumulates: one message after a, four after d.
    CerrCapture err;
    const Rational a(Verylong(5), Verylong(0));
    EXPECT_EQ(S(a), "5/0");
    EXPECT_EQ(err.Text(), kZeroDen);
    const Rational b(Verylong(6), Verylong(0));
    EXPECT_EQ(S(b), "6/0");  // not reduced
    const Rational c(Verylong(-6), Verylong(0));
    EXPECT_EQ(S(c), "-6/0");  // not sign-corrected
    // Dividing by zero multiplies by the swapped fraction, 1*1 over 2*0, and so ends in the same
    // unreduced form with one more message.
    const Rational d = R(1, 2) / R(0, 1);
    EXPECT_EQ(S(d), "1/0");
    EXPECT_EQ(err.Text(), std::string(kZeroDen) + kZeroDen + kZeroDen + kZeroDen);
}

TEST(Rational, ArithmeticOnTheZeroDenominatorValue) {
    CerrCapture err;
    const Rational z(Verylong(1), Verylong(0));
    const std::string once = err.Text();
    EXPECT_EQ(S(z + R(1, 2)), "2/0");  // 1*2 + 1*0 over 0*2
    EXPECT_EQ(S(z - R(1, 2)), "2/0");  // 1*2 - 1*0
    EXPECT_EQ(S(z * R(0, 1)), "0/0");
    EXPECT_EQ(S(-z), "-1/0");
    EXPECT_EQ(S(R(3, 4) / z), "0/1");  // 3*0 over 4*1: an ordinary zero
    // Five messages: one for z itself and one each for the sum, the difference, the product and
    // the negation. The quotient has denominator 4*1 and adds none. The conversions come after
    // this check because the product in the last one builds another zero denominator.
    EXPECT_EQ(err.Text(), std::string(kZeroDen) + kZeroDen + kZeroDen + kZeroDen + kZeroDen);
    EXPECT_TRUE(std::isinf(ToDouble(z)));
    EXPECT_TRUE(std::isnan(ToDouble(z * R(0, 1))));
}

TEST(Rational, ToDouble) {
    EXPECT_EQ(ToDouble(R(3, 16)), 0.1875);
    EXPECT_EQ(ToDouble(R(-1, 2)), -0.5);
    EXPECT_EQ(ToDouble(Rational()), 0.0);
    // Both parts are exact as doubles, so a single division must give the very same rounding as
    // 1.0 / 3.0, and exact equality can be asked for.
    EXPECT_EQ(ToDouble(R(1, 3)), 1.0 / 3.0);
}

TEST(Rational, ToDoubleOfPartsBeyondTheDoubleRange) {
    // Both parts are too long for a double, so converting each and dividing would give infinity
    // over infinity. The value itself, about 10^-264, is well inside the range.
    const Rational p = Pow(R(2, 3), Verylong(1500));
    EXPECT_GT(p.GetNumerator().GetLength(), 309);
    EXPECT_GT(p.GetDenominator().GetLength(), 309);
    EXPECT_NEAR(ToDouble(p) / std::pow(2.0 / 3.0, 1500), 1.0, 1e-12);
    EXPECT_NEAR(ToDouble(Pow(R(3, 2), Verylong(1500))) / std::pow(1.5, 1500), 1.0, 1e-12);
    const Rational q = Pow(R(3, 2), Verylong(2000));
    // Here the value itself, about 10^352, is past the largest double, so infinity is the right
    // answer and not a failure of the scaling.
    EXPECT_TRUE(std::isinf(ToDouble(q)));
    const Rational t =
        Rational(Pow(Verylong(10), Verylong(400)) + Verylong(1), Pow(Verylong(10), Verylong(399)));
    EXPECT_NEAR(ToDouble(t), 10.0, 1e-12);
    EXPECT_EQ(ToDouble(Rational(Verylong(1), Pow(Verylong(10), Verylong(400)))), 0.0);
    // (10^400 + 1) / (9 * 10^91 + 1) is 10^309 / 9 within a relative 1e-91: a double near the
    // top of the range, although the leading digits leave a power of ten of 10^309 to apply.
    const Rational top(Pow(Verylong(10), Verylong(400)) + Verylong(1),
                       Verylong(9) * Pow(Verylong(10), Verylong(91)) + Verylong(1));
    // The expected value is written as 1e308 / 0.9 because 10^309 is not a finite double.
    EXPECT_NEAR(ToDouble(top) / (1e308 / 0.9), 1.0, 1e-12);
}

TEST(Rational, Pow) {
    CerrCapture err;
    EXPECT_EQ(S(Pow(R(2, 3), Verylong(3))), "8/27");
    EXPECT_EQ(S(Pow(R(2, 3), Verylong(-2))), "9/4");
    // Inverting -8/27 gives 27 over -8, so the negative exponent also has to restore the positive
    // denominator.
    EXPECT_EQ(S(Pow(R(-2, 3), Verylong(-3))), "-27/8");
    EXPECT_EQ(S(Pow(R(-2, 1), Verylong(2))), "4/1");
    EXPECT_EQ(S(Pow(R(5, 7), Verylong(0))), "1/1");
    EXPECT_EQ(S(Pow(Rational(), Verylong(0))), "1/1");
    // Checked before the next call so that the message counted below can come only from raising
    // zero to a negative power.
    EXPECT_EQ(err.Text(), "");
    EXPECT_EQ(S(Pow(Rational(), Verylong(-1))), "1/0");
    EXPECT_EQ(err.Text(), kZeroDen);
}

// Against __int128 arithmetic on small fractions of every sign: the same value, always in
// lowest terms with a positive denominator.
TEST(Rational, DifferentialAndAlwaysNormalised) {
    std::mt19937_64 rng(1234567);
    auto gcd = [](__int128 a, __int128 b) {
        if (a < 0) a = -a;
        if (b < 0) b = -b;
        while (b != 0) {
            __int128 t = a % b;
            a = b;
            b = t;
        }
        return a;
    };
    // Builds the expected text from an unreduced fraction: sign to the numerator, then division by
    // the common divisor. For 6 and -4 it takes -6 and 4, divides by 2 and gives "-3/2". The
    // denominator must not be zero. The narrowing casts hold because the parts come from operands
    // of at most 10^9, so products reach 10^18 and sums stay below 2*10^18.
    auto text = [&gcd](__int128 p, __int128 q) {
        if (q < 0) {
            p = -p;
            q = -q;
        }
        const __int128 g = gcd(p, q);
        p /= g;
        q /= g;
        return ToString(Verylong(std::to_string(static_cast<long long>(p)))) + "/" +
               std::to_string(static_cast<long long>(q));
    };
    // Mixing the bounds gives small parts, where zeros and shared factors are frequent, as well as
    // parts of up to nine digits.
    auto part = [&rng]() {
        const int bound[] = {10, 100, 10000, 1000000000};
        return static_cast<long long>(rng() % static_cast<unsigned long long>(bound[rng() % 4]));
    };
    for (int round = 0; round < 20000; ++round) {
        // Adding 1 keeps the denominators from being zero; the numerators may be zero.
        long long xp = part(), xq = part() + 1, yp = part(), yq = part() + 1;
        if (rng() & 1) xp = -xp;
        if (rng() & 1) yp = -yp;
        if (rng() & 1) xq = -xq;
        const Rational x(Verylong(std::to_string(xp)), Verylong(std::to_string(xq)));
        const Rational y(Verylong(std::to_string(yp)), Verylong(std::to_string(yq)));
        ASSERT_TRUE(Normalised(x));
        ASSERT_EQ(S(x), text(xp, xq));
        const __int128 XP = xp, XQ = xq, YP = yp, YQ = yq;
        const Rational sum = x + y, diff = x - y, prod = x * y;
        ASSERT_TRUE(Normalised(sum));
        ASSERT_TRUE(Normalised(diff));
        ASSERT_TRUE(Normalised(prod));
        ASSERT_EQ(S(sum), text(XP * YQ + YP * XQ, XQ * YQ));
        ASSERT_EQ(S(diff), text(XP * YQ - YP * XQ, XQ * YQ));
        ASSERT_EQ(S(prod), text(XP * YP, XQ * YQ));
        if (yp != 0) {
            const Rational quot = x / y;
            ASSERT_TRUE(Normalised(quot));
            ASSERT_EQ(S(quot), text(XP * YQ, XQ * YP));
        }
        // Cross-multiplying reverses the order when the product of the denominators is negative,
        // so both sides take its sign. For 1/-2 and 1/3 the products 3 and -2 become -3 and 2, and
        // the answer is false, as it should be.
        const bool greater =
            (XP * YQ) * (XQ * YQ > 0 ? 1 : -1) > (YP * XQ) * (XQ * YQ > 0 ? 1 : -1);
        ASSERT_EQ(x > y, greater) << S(x) << " > " << S(y);
        ASSERT_TRUE(Normalised(-x));
    }
}

// Long parts: the cancelling operations give exactly what the full cross products,
// reduced afterwards, give.
TEST(Rational, LongPartsMatchFullCrossProducts) {
    std::mt19937_64 rng(777);
    // The first digit is redrawn from 1 to 9, so the number has exactly the requested length and
    // is never zero. The denominators and the divisions below rely on that; the length must be at
    // least 1.
    auto random = [&rng](int digits) {
        std::string text(static_cast<std::size_t>(digits), '0');
        for (char& c : text) c = static_cast<char>('0' + rng() % 10);
        text[0] = static_cast<char>('1' + rng() % 9);
        return Verylong(text);
    };
    const Verylong small[] = {Verylong(2), Verylong(3), Verylong(6), Verylong(10), Verylong(12)};
    for (int round = 0; round < 200; ++round) {
        // Shared factors make the common divisors interesting.
        const Verylong f = small[rng() % 5] * random(1 + static_cast<int>(rng() % 20));
        // The factor f goes into this numerator and into the other value's denominator, so
        // products usually have something to cancel crosswise.
        Verylong xn = random(1 + static_cast<int>(rng() % 60)) * f;
        Verylong yn = random(1 + static_cast<int>(rng() % 60));
        if (rng() & 1) xn = -xn;
        if (rng() & 1) yn = -yn;
        const Verylong xd = random(1 + static_cast<int>(rng() % 60)) * small[rng() % 5];
        const Verylong yd = random(1 + static_cast<int>(rng() % 60)) * f;
        const Rational x(xn, xd), y(yn, yd);
        // The parts are read back after reduction, so the expected side starts from the same
        // fractions as the operators but reduces only once, at the end.
        const Verylong n1 = x.GetNumerator(), d1 = x.GetDenominator();
        const Verylong n2 = y.GetNumerator(), d2 = y.GetDenominator();
        ASSERT_EQ(S(x + y), S(Rational(n1 * d2 + n2 * d1, d1 * d2)));
        ASSERT_EQ(S(x - y), S(Rational(n1 * d2 - n2 * d1, d1 * d2)));
        ASSERT_EQ(S(x * y), S(Rational(n1 * n2, d1 * d2)));
        // The numerator n2 may be negative, so the constructor must correct the sign here as well
        // as reduce.
        ASSERT_EQ(S(x / y), S(Rational(n1 * d2, d1 * n2)));
        ASSERT_EQ(S(x + x), S(Rational(n1 * d1 + n1 * d1, d1 * d1)));
        ASSERT_EQ(S(x - x), "0/1");
        ASSERT_EQ(S(x / x), "1/1");
        ASSERT_TRUE(Normalised(x + y));
        ASSERT_TRUE(Normalised(x * y));
        ASSERT_TRUE(Normalised(x / y));
    }
}

// Values held in machine words against the same values held in digits, on operands near the
// edges of 64 bits where the checked steps overflow: every operation gives the same fraction and
// the same double, and a result whose parts fit a word is held in words again.
TEST(Rational, WordPathMatchesDigitPathNearTheEdges) {
    std::mt19937_64 rng(20240611);
    const long long kMax = std::numeric_limits<long long>::max();
    // The values sit on both sides of limits: 3037000499 squared still fits a signed 64-bit word,
    // while 3037000500 squared does not.
    const long long edges[] = {kMax,
                               kMax - 1,
                               kMax / 2,
                               kMax / 2 + 1,
                               1LL << 62,
                               (1LL << 62) - 1,
                               1LL << 53,
                               (1LL << 53) + 1,
                               3037000499LL,
                               3037000500LL,
                               4294967296LL,
                               4294967295LL,
                               999999999999999999LL,
                               1000000000000000000LL,
                               1,
                               2,
                               3,
                               6,
                               10};
    auto part = [&]() -> long long {
        switch (rng() % 4) {
            case 0:
                return edges[rng() % std::size(edges)];
            case 1:  // a little below an edge
                // Below the small edges this can be zero or negative, down to 1 - 999 = -998. It
                // never comes near the most negative word, so the sign flips in the loop cannot
                // overflow.
                return edges[rng() % std::size(edges)] - static_cast<long long>(rng() % 1000);
            case 2:  // any word
                return static_cast<long long>(rng() >> 1);
            default:  // a product of small factors, so the common divisors are large
                // At most 1000 * 1000 * 2^39, about 5.5 * 10^17, so the product fits a word.
                return static_cast<long long>((rng() % 1000 + 1) * (rng() % 1000 + 1) *
                                              (1ULL << (rng() % 40)));
        }
    };
    // The limit is the same for both signs, so a numerator of -2^63 does not count as fitting
    // although a long long could hold it. A zero denominator does not count either.
    auto fitsWord = [](const Rational& r) {
        const Verylong n = r.GetNumerator();
        const Verylong d = r.GetDenominator();
        const Verylong limit(std::to_string(std::numeric_limits<long long>::max()));
        return !(Abs(n) > limit) && !(d > limit) && !d.IsZero();
    };
    auto check = [&](const Rational& fast, const Rational& digits, const char* op) {
        EXPECT_EQ(S(fast), S(digits)) << op;
        // Holds in both directions: a result that overflowed on the way but reduced to word-sized
        // parts must be back in words, and one that does not fit must not claim to be.
        EXPECT_EQ(fast.IsSmall(), fitsWord(fast)) << op << " " << S(fast);
        const double a = ToDouble(fast);
        const double b = ToDouble(digits);
        // NaN is unequal to itself, so two NaN results need their own branch.
        EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << op << " " << S(fast);
        EXPECT_TRUE(Normalised(fast)) << op;
    };
    for (int round = 0; round < 20000; ++round) {
        // Clamping to 1 keeps the denominators positive, since the generator can return zero or
        // less.
        long long xn = part(), xd = std::max(1LL, part()), yn = part(), yd = std::max(1LL, part());
        if (rng() & 1) xn = -xn;
        if (rng() & 1) yn = -yn;
        if (rng() % 16 == 0) yn = 0;
        const Rational x = Rational::Fraction(xn, xd);
        const Rational y = Rational::Fraction(yn, yd);
        // These hold the same fractions but stay in digits even where they would fit a word, which
        // the assertion below confirms. Without that, both sides would run the same path and the
        // comparison would prove nothing.
        const Rational xl =
            Rational::InDigits(Verylong(std::to_string(xn)), Verylong(std::to_string(xd)));
        const Rational yl =
            Rational::InDigits(Verylong(std::to_string(yn)), Verylong(std::to_string(yd)));
        ASSERT_TRUE(x.IsSmall() && y.IsSmall());
        ASSERT_FALSE(xl.IsSmall() || yl.IsSmall());
        ASSERT_EQ(S(x), S(xl));
        // The helper reports only the operator or the result, so the trace adds both operands to a
        // failure message.
        SCOPED_TRACE(S(x) + " and " + S(y));
        check(x + y, xl + yl, "+");
        check(x - y, xl - yl, "-");
        check(x * y, xl * yl, "*");
        if (yn != 0) check(x / y, xl / yl, "/");
        check(-x, -xl, "neg");
        EXPECT_EQ(x > y, xl > yl);
        EXPECT_EQ(y > x, yl > xl);
        const long long e = static_cast<long long>(rng() % 9) - 4;
        // Exponents run from -4 to 4. Zero to a negative power is left out because it has a zero
        // denominator, which the normalisation check rejects.
        if (!(xn == 0 && e < 0)) check(Pow(x, e), Pow(xl, Verylong(static_cast<int>(e))), "^");
    }
}

// The steps whose word result would be the most negative word, or just past a word, go to
// digits; what comes back within a word returns to words.
TEST(Rational, WordEdgesExactly) {
    const long long kMax = std::numeric_limits<long long>::max();
    // An expression's result, its exact text and whether it must be held in words. The storage is
    // checked apart from the text because both forms print alike.
    struct Case {
        Rational value;
        std::string text;
        bool small;
    };
    // The cases come in pairs around the limit: 2^62 stays in words and 2^63 does not, 3^39 fits
    // and 3^40 does not. In the sum of 1/kMax and 1/(kMax - 1) the denominators are neighbours and
    // share no factor, so nothing cancels and the full product remains. The most negative word
    // over 2 reduces to -2^62 and returns to words.
    const Case cases[] = {
        {Rational::Integer(kMax) + Rational::Integer(1), "9223372036854775808/1", false},
        {Rational::Integer(-kMax) - Rational::Integer(1), "-9223372036854775808/1", false},
        {Rational::Integer(-(1LL << 62)) * Rational::Integer(2), "-9223372036854775808/1", false},
        {Rational::Integer(kMax) + Rational::Integer(1) - Rational::Integer(1),
         "9223372036854775807/1", true},
        {Rational::Fraction(1, kMax) + Rational::Fraction(1, kMax - 1),
         S(Rational(Verylong(std::to_string(kMax)) + Verylong(std::to_string(kMax - 1)),
                    Verylong(std::to_string(kMax)) * Verylong(std::to_string(kMax - 1)))),
         false},
        {Pow(Rational::Integer(2), 62), "4611686018427387904/1", true},
        {Pow(Rational::Integer(2), 63), "9223372036854775808/1", false},
        {Pow(Rational::Integer(-2), 63), "-9223372036854775808/1", false},
        {Pow(Rational::Integer(2), 64) / Pow(Rational::Integer(2), 3), "2305843009213693952/1",
         true},
        {Pow(Rational::Fraction(1, 3), -39), "4052555153018976267/1", true},
        {Pow(Rational::Fraction(1, 3), 40), "1/12157665459056928801", false},
        {Rational::Fraction(std::numeric_limits<long long>::min(), 2), "-4611686018427387904/1",
         true},
        {Rational::Integer(std::numeric_limits<long long>::min()), "-9223372036854775808/1", false},
        {-Rational::Integer(std::numeric_limits<long long>::min()), "9223372036854775808/1", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(S(c.value), c.text);
        EXPECT_EQ(c.value.IsSmall(), c.small) << c.text;
    }
    // Typical answers stay in words from the literal to the result.
    const Rational sum = Rational::Fraction(1, 6) + Rational::Fraction(1, 6);
    EXPECT_TRUE(sum.IsSmall());
    EXPECT_EQ(S(sum), "1/3");
    // Built from the long integer type, yet the reduced parts -3 and 2 must still end up in words.
    EXPECT_TRUE(Rational(Verylong(6), Verylong(-4)).IsSmall());
    EXPECT_TRUE(Pow(Rational::Fraction(5, 6), 3).IsSmall());
}
