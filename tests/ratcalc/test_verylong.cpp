// The arbitrary-precision integer.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "capture.h"
#include "ratcalc/ratcalc.h"

namespace {

Verylong V(const char* s) {
    return Verylong(s);
}
std::string S(const Verylong& v) {
    return ToString(v);
}

// The stored form is sound: digits only, no high-order zero, one zero that is not negative.
void ExpectSound(const Verylong& v) {
    const std::string& d = v.GetDigits();
    ASSERT_EQ(static_cast<int>(d.size()), v.GetLength());
    ASSERT_GE(v.GetLength(), 1);
    for (char c : d) ASSERT_TRUE(c >= '0' && c <= '9');
    if (v.GetLength() > 1) {
        EXPECT_NE(d.back(), '0');
    }
    if (v.IsZero()) {
        EXPECT_FALSE(v.IsNegative());
    }
}

void ExpectZero(const Verylong& v) {
    EXPECT_EQ(v.GetDigits(), "0");
    EXPECT_EQ(v.GetLength(), 1);
    EXPECT_FALSE(v.IsNegative());
    EXPECT_TRUE(v == Zero);
}

std::string I128ToString(__int128 x) {
    if (x == 0) return "0";
    const bool neg = x < 0;
    unsigned __int128 m =
        neg ? -static_cast<unsigned __int128>(x) : static_cast<unsigned __int128>(x);
    std::string s;
    while (m != 0) {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    }
    return neg ? "-" + s : s;
}

}  // namespace

TEST(Verylong, RepresentationIsLeastSignificantFirst) {
    const Verylong v(1205);
    EXPECT_EQ(v.GetDigits(), "5021");
    EXPECT_EQ(v.GetLength(), 4);
    EXPECT_FALSE(v.IsNegative());
    const Verylong t("-1205");
    EXPECT_EQ(t.GetDigits(), "5021");
    EXPECT_TRUE(t.IsNegative());
    EXPECT_EQ(S(t), "-1205");
}

TEST(Verylong, Constants) {
    EXPECT_EQ(S(Zero), "0");
    EXPECT_EQ(S(One), "1");
    EXPECT_EQ(S(Two), "2");
}

TEST(Verylong, ZeroFromEveryRoad) {
    ExpectZero(Verylong());
    ExpectZero(Verylong(0));
    ExpectZero(Verylong(static_cast<const char*>(nullptr)));
    ExpectZero(Verylong("0"));
    ExpectZero(Verylong("-0"));
    ExpectZero(Verylong(""));
    ExpectZero(V("0") * V("-5"));
    ExpectZero(V("-5") * V("0"));
    ExpectZero(V("5") - V("5"));
    ExpectZero(V("-5") - V("-5"));
    ExpectZero(V("-5") + V("5"));
    ExpectZero(-V("0"));
    ExpectZero(V("-3") / V("7"));
    ExpectZero(V("-6") % V("3"));
    ExpectZero(Abs(V("0")));
}

TEST(Verylong, TextConstructor) {
    EXPECT_EQ(S(V("+5")), "5");
    EXPECT_EQ(S(V("007")), "7");
    EXPECT_EQ(S(V("-007")), "-7");
    EXPECT_EQ(S(V("123456789012345678901234567890")), "123456789012345678901234567890");
    EXPECT_EQ(S(Verylong(std::string("-42"))), "-42");
}

TEST(Verylong, IntConstructor) {
    EXPECT_EQ(S(Verylong(7)), "7");
    EXPECT_EQ(S(Verylong(-1205)), "-1205");
    EXPECT_EQ(S(Verylong(INT_MAX)), "2147483647");
    EXPECT_EQ(S(Verylong(INT_MIN)), "-2147483648");
}

TEST(Verylong, CopyAssignMove) {
    Verylong a(123);
    Verylong b = a;
    b = b;  // self-assignment keeps the value
    EXPECT_EQ(S(b), "123");
    Verylong c(std::move(a));
    EXPECT_EQ(S(c), "123");
    ExpectSound(a);  // a moved-from value is still a valid number
    a = V("-9");
    EXPECT_EQ(S(a), "-9");
}

TEST(Verylong, Addition) {
    EXPECT_EQ(S(V("999") + V("1")), "1000");
    EXPECT_EQ(S(V("-999") + V("-1")), "-1000");
    EXPECT_EQ(S(V("5") + V("-8")), "-3");
    EXPECT_EQ(S(V("-5") + V("8")), "3");
    EXPECT_EQ(S(V("1") + V("99999999999999999999")), "100000000000000000000");
}

TEST(Verylong, Subtraction) {
    EXPECT_EQ(S(V("1000") - V("1")), "999");
    EXPECT_EQ(S(V("3") - V("5")), "-2");
    EXPECT_EQ(S(V("-5") - V("-3")), "-2");
    EXPECT_EQ(S(V("-3") - V("-5")), "2");
    EXPECT_EQ(S(V("-3") - V("5")), "-8");
    EXPECT_EQ(S(V("3") - V("-5")), "8");
    EXPECT_EQ(S(V("100000000000000000000") - V("1")), "99999999999999999999");
}

TEST(Verylong, Multiplication) {
    ExpectZero(V("12") * V("0"));
    EXPECT_EQ(S(V("-12") * V("3")), "-36");
    EXPECT_EQ(S(V("-4") * V("-25")), "100");
    EXPECT_EQ(S(V("99999999999") * V("99999999999")), "9999999999800000000001");
    EXPECT_EQ(S(V("123456789123456789") * V("-987654321987654321")),
              "-121932631356500531347203169112635269");
}

TEST(Verylong, Division) {
    EXPECT_EQ(S(V("100") / V("7")), "14");
    EXPECT_EQ(S(V("7") / V("100")), "0");
    EXPECT_EQ(S(V("-7") / V("2")), "-3");
    EXPECT_EQ(S(V("7") / V("-2")), "-3");
    EXPECT_EQ(S(V("-7") / V("-2")), "3");
    EXPECT_EQ(S(V("1000") / V("10")), "100");
    EXPECT_EQ(S(V("99") / V("99")), "1");
    // Long divisors take the digit-by-digit road.
    const Verylong big("1234567890123456789012345678901234567890");
    const Verylong div("98765432109876543210987");
    const Verylong q = big / div;
    const Verylong r = big % div;
    EXPECT_EQ(S(q), "12499999886093750");
    EXPECT_TRUE(q * div + r == big);
    EXPECT_TRUE(r < div);
}

TEST(Verylong, Remainder) {
    EXPECT_EQ(S(V("-7") % V("2")), "-1");
    EXPECT_EQ(S(V("7") % V("-2")), "1");
    EXPECT_EQ(S(V("-7") % V("-2")), "-1");
    ExpectZero(V("6") % V("3"));
}

TEST(Verylong, DivisionByZero) {
    CerrCapture err;
    ExpectZero(V("5") / V("0"));
    EXPECT_EQ(S(V("9") % V("0")), "9");
    EXPECT_EQ(S(V("-9") % V("0")), "-9");
    Verylong x(42);
    const Verylong copy = (x /= V("0"));
    ExpectZero(x);
    ExpectZero(copy);
    EXPECT_EQ(err.Text(),
              "Error : division by zero\nError : division by zero\nError : division by zero\n"
              "Error : division by zero\n");
}

TEST(Verylong, DivideAssignReturnsCopyOfQuotient) {
    Verylong x(100);
    const Verylong q = (x /= V("7"));
    EXPECT_EQ(S(x), "14");
    EXPECT_EQ(S(q), "14");
}

TEST(Verylong, UnaryMinusAndAbs) {
    EXPECT_EQ(S(-V("5")), "-5");
    EXPECT_EQ(S(-V("-5")), "5");
    EXPECT_EQ(S(Abs(V("-5"))), "5");
    EXPECT_EQ(S(Abs(V("5"))), "5");
}

TEST(Verylong, Pow) {
    EXPECT_EQ(S(Pow(V("2"), V("10"))), "1024");
    EXPECT_EQ(S(Pow(V("0"), V("0"))), "1");
    EXPECT_EQ(S(Pow(V("5"), V("-1"))), "0");
    EXPECT_EQ(S(Pow(V("-3"), V("3"))), "-27");
    EXPECT_EQ(S(Pow(V("-3"), V("4"))), "81");
    EXPECT_EQ(S(Pow(V("0"), V("5"))), "0");
    EXPECT_EQ(S(Pow(V("1"), V("123456789012345678901234567890"))), "1");
    EXPECT_EQ(S(Pow(V("-1"), V("123456789012345678901234567891"))), "-1");
    EXPECT_EQ(S(Pow(V("-1"), V("123456789012345678901234567890"))), "1");
    EXPECT_EQ(S(Pow(V("2"), V("100"))), "1267650600228229401496703205376");
    const Verylong p = Pow(V("7"), V("500"));
    EXPECT_EQ(p.GetLength(), 423);
    EXPECT_TRUE(p % V("7") == Zero);
}

TEST(Verylong, Comparison) {
    EXPECT_TRUE(V("5") < V("12"));
    EXPECT_TRUE(V("-12") < V("-5"));
    EXPECT_TRUE(V("-1") < V("0"));
    EXPECT_TRUE(V("0") > V("-1"));
    EXPECT_FALSE(V("12") < V("12"));
    EXPECT_FALSE(V("12") > V("12"));
    EXPECT_TRUE(V("12") == V("12"));
    EXPECT_TRUE(V("12") != V("-12"));
    EXPECT_TRUE(V("99") < V("100"));
    EXPECT_TRUE(V("-100") < V("-99"));
    EXPECT_TRUE(V("21") > V("12"));
}

TEST(Verylong, ToDouble) {
    EXPECT_EQ(ToDouble(V("-1205")), -1205.0);
    EXPECT_EQ(ToDouble(V("0")), 0.0);
    EXPECT_EQ(ToDouble(V("9007199254740993")), 9007199254740992.0);
    // Beyond the double range: infinity, also with zero digits high up (no 0 * inf).
    const Verylong huge = Pow(V("10"), V("400"));
    EXPECT_TRUE(std::isinf(ToDouble(huge)));
    EXPECT_GT(ToDouble(huge), 0);
    EXPECT_TRUE(std::isinf(ToDouble(-huge)));
    EXPECT_LT(ToDouble(-huge), 0);
}

TEST(Verylong, ToDoubleAccumulatesFromTheLowestDigit) {
    // From the least significant digit up, p multiplied by 10 for each further digit.
    std::mt19937_64 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::string text(1 + rng() % 40, '0');
        for (char& c : text) c = static_cast<char>('0' + rng() % 10);
        text[0] = static_cast<char>('1' + rng() % 9);
        double p = 1.0;
        double sum = text.back() - '0';
        for (std::size_t i = 1; i < text.size(); ++i) {
            p *= 10.0;
            sum += (text[text.size() - 1 - i] - '0') * p;
        }
        EXPECT_EQ(ToDouble(Verylong(text)), sum) << text;
    }
}

// Random __int128 operands of every sign and of 1 to 37 digits, so that both the short
// divisors (machine division) and the long ones (limb division) are met, with the forms that
// make carries and borrows run the whole length: 10^k, 10^k - 1, and 0 to 9.
class Int128Source {
  public:
    explicit Int128Source(std::uint64_t seed) : rng_(seed) {}
    __int128 Next(int maxDigits = 37) {
        const int digits = 1 + static_cast<int>(rng_() % static_cast<unsigned>(maxDigits));
        __int128 power = 1;
        for (int i = 0; i < digits; ++i) power *= 10;
        __int128 v = 0;
        switch (rng_() % 10) {
            case 0:
                v = 0;
                break;
            case 1:
                v = static_cast<__int128>(rng_() % 10);
                break;
            case 2:
                v = power / 10;  // 10^(digits-1)
                break;
            case 3:
                v = power - 1;  // all nines
                break;
            case 4:
            case 5:
                // Nine-digit groups at the edges (0, 1, half, all nines) make the long
                // division's first estimate of a quotient limb too large, now and then by one
                // after its correction, which is the rarely taken add-back road.
                for (int limb = 0; limb < 4; ++limb) v = v * 1000000000 + EdgeLimb();
                v %= power;
                break;
            default: {
                const unsigned __int128 wide =
                    (static_cast<unsigned __int128>(rng_()) << 64) | rng_();
                v = static_cast<__int128>(wide % static_cast<unsigned __int128>(power));
            }
        }
        return (rng_() & 1) ? -v : v;
    }
    int Digits(__int128 x) const {
        int n = 1;
        for (x = x < 0 ? -x : x; x >= 10; x /= 10) ++n;
        return n;
    }

    // A nine-digit group at an edge, or any one.
    std::int64_t EdgeLimb() {
        const std::int64_t edges[] = {0, 1, 499999999, 500000000, 999999999};
        const unsigned k = static_cast<unsigned>(rng_() % 7);
        return k < 5 ? edges[k] : static_cast<std::int64_t>(rng_() % 1000000000);
    }

  private:
    std::mt19937_64 rng_;
};

TEST(Verylong, DifferentialAgainstInt128) {
    Int128Source source(20240517);
    for (int round = 0; round < 20000; ++round) {
        const __int128 X = source.Next();
        const __int128 Y = source.Next();
        const Verylong a(I128ToString(X));
        const Verylong b(I128ToString(Y));
        ExpectSound(a);
        ASSERT_EQ(S(a), I128ToString(X));
        const std::string ctx = I128ToString(X) + " , " + I128ToString(Y);
        // Sums of two 37-digit values fit 127 bits, and so do products of up to 38 digits.
        ASSERT_EQ(S(a + b), I128ToString(X + Y)) << ctx;
        ASSERT_EQ(S(a - b), I128ToString(X - Y)) << ctx;
        ExpectSound(a + b);
        ExpectSound(a - b);
        if (source.Digits(X) + source.Digits(Y) <= 38) {
            ASSERT_EQ(S(a * b), I128ToString(X * Y)) << ctx;
            ExpectSound(a * b);
        }
        if (Y != 0) {
            // C++ division truncates toward zero and the remainder has the dividend's sign,
            // as Verylong does.
            ASSERT_EQ(S(a / b), I128ToString(X / Y)) << ctx;
            ASSERT_EQ(S(a % b), I128ToString(X % Y)) << ctx;
            ExpectSound(a / b);
            ExpectSound(a % b);
            Verylong c = a;
            const Verylong copy = (c /= b);
            ASSERT_EQ(S(c), I128ToString(X / Y)) << ctx;
            ASSERT_TRUE(copy == c);
        }
        ASSERT_EQ(a < b, X < Y) << ctx;
        ASSERT_EQ(a > b, X > Y) << ctx;
        ASSERT_EQ(a == b, X == Y) << ctx;
        ASSERT_EQ(a != b, X != Y) << ctx;
        ASSERT_EQ(S(-a), I128ToString(-X));
        ASSERT_EQ(S(Abs(a)), I128ToString(X < 0 ? -X : X));
    }
}

TEST(Verylong, PowDifferentialAgainstInt128) {
    Int128Source source(99);
    std::mt19937_64 rng(99);
    int checked = 0;
    for (int round = 0; round < 5000; ++round) {
        const __int128 base = source.Next(1 + static_cast<int>(rng() % 12));
        const int exponent = static_cast<int>(rng() % 40);
        // The power by repeated multiplication, as far as it fits 127 bits.
        __int128 expect = 1;
        bool fits = true;
        for (int i = 0; i < exponent && fits; ++i)
            fits = !__builtin_mul_overflow(expect, base, &expect);
        if (!fits) continue;
        ++checked;
        ASSERT_EQ(S(Pow(Verylong(I128ToString(base)), Verylong(exponent))), I128ToString(expect))
            << I128ToString(base) << "^" << exponent;
    }
    EXPECT_GT(checked, 1000);  // the filter above leaves a real sample
    EXPECT_EQ(S(Pow(Verylong(-7), Verylong(-3))), "0");
}

TEST(Verylong, GcdAgainstInt128) {
    Int128Source source(31337);
    auto gcd = [](__int128 x, __int128 y) {
        x = x < 0 ? -x : x;
        y = y < 0 ? -y : y;
        while (y != 0) {
            const __int128 t = x % y;
            x = y;
            y = t;
        }
        return x;
    };
    for (int round = 0; round < 20000; ++round) {
        __int128 X = source.Next();
        __int128 Y = source.Next();
        // A shared factor makes the divisor more than 1 in most rounds.
        const __int128 f = source.Next(12);
        if (f != 0 && source.Digits(X) + source.Digits(f) <= 38 &&
            source.Digits(Y) + source.Digits(f) <= 38) {
            X *= f;
            Y *= f;
        }
        const Verylong g = Gcd(Verylong(I128ToString(X)), Verylong(I128ToString(Y)));
        ExpectSound(g);
        ASSERT_EQ(S(g), I128ToString(gcd(X, Y))) << I128ToString(X) << " , " << I128ToString(Y);
    }
    EXPECT_EQ(S(Gcd(V("0"), V("0"))), "0");
    EXPECT_EQ(S(Gcd(V("-12"), V("0"))), "12");
    EXPECT_EQ(S(Gcd(V("0"), V("-12"))), "12");
}

// Long operands: the identities that tie the operations together.
TEST(Verylong, LongOperandIdentities) {
    std::mt19937_64 rng(4242);
    auto random = [&rng](int digits) {
        std::string text(static_cast<std::size_t>(digits), '0');
        for (char& c : text) c = static_cast<char>('0' + rng() % 10);
        text[0] = static_cast<char>('1' + rng() % 9);
        if (rng() & 1) text.insert(text.begin(), '-');
        return Verylong(text);
    };
    // Nine-digit groups at the edges, as in the differential test above, for long operands.
    auto edges = [&rng](int limbs) {
        const char* const groups[] = {"000000000", "000000001", "499999999", "500000000",
                                      "999999999"};
        std::string text = std::to_string(1 + rng() % 999999999);
        for (int i = 1; i < limbs; ++i) {
            const unsigned k = static_cast<unsigned>(rng() % 7);
            const std::string any = std::to_string(1000000000 + rng() % 1000000000).substr(1);
            text += k < 5 ? groups[k] : any;
        }
        if (rng() & 1) text.insert(text.begin(), '-');
        return Verylong(text);
    };
    for (int round = 0; round < 300; ++round) {
        const Verylong a = (round % 2) ? random(1 + static_cast<int>(rng() % 400))
                                       : edges(1 + static_cast<int>(rng() % 40));
        const Verylong b = (round % 2) ? random(1 + static_cast<int>(rng() % 250))
                                       : edges(1 + static_cast<int>(rng() % 25));
        const Verylong q = a / b;
        const Verylong r = a % b;
        ExpectSound(q);
        ExpectSound(r);
        ASSERT_TRUE(q * b + r == a);
        ASSERT_TRUE(Abs(r) < Abs(b));
        ASSERT_TRUE(r.IsZero() || r.IsNegative() == a.IsNegative());
        ASSERT_TRUE((a + b) * (a - b) == a * a - b * b);
        ASSERT_TRUE(a + b - b == a);
        ASSERT_TRUE((a * b) / b == a);
        ASSERT_TRUE((a * b) % b == Zero);
        ASSERT_TRUE(Verylong(ToString(a)) == a);
        // The greatest common divisor of a*f and b*f: a multiple of f dividing both, and
        // nothing is left in common after dividing by it.
        const Verylong f = random(1 + static_cast<int>(rng() % 30));
        const Verylong af = a * f;
        const Verylong bf = b * f;
        const Verylong g = Gcd(af, bf);
        ExpectSound(g);
        ASSERT_TRUE(g > Zero);
        ASSERT_TRUE(g % f == Zero);
        ASSERT_TRUE(af % g == Zero && bf % g == Zero);
        ASSERT_TRUE(Gcd(af / g, bf / g) == One);
    }
}
