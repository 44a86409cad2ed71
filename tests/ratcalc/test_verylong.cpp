// The arbitrary-precision integer.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

namespace {

std::string RandomText(std::mt19937_64& rng, std::size_t digits) {
    std::string text(digits, '0');
    for (char& c : text) c = static_cast<char>('0' + rng() % 10);
    text[0] = static_cast<char>('1' + rng() % 9);
    return text;
}

// Schoolbook product of two decimal texts, digit by digit: the reference for long factors.
std::string DecimalProduct(const std::string& a, const std::string& b) {
    std::vector<int> acc(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            acc[i + j + 1] += (a[i] - '0') * (b[j] - '0');
        }
    }
    for (std::size_t k = acc.size(); k-- > 1;) {
        acc[k - 1] += acc[k] / 10;
        acc[k] %= 10;
    }
    std::string r;
    for (int d : acc) {
        if (!(r.empty() && d == 0)) r.push_back(static_cast<char>('0' + d));
    }
    return r.empty() ? "0" : r;
}

// A value from 32-bit groups, most significant first, built by arithmetic alone.
Verylong FromGroups(const std::vector<std::uint32_t>& groups) {
    const Verylong base = Pow(Verylong(2), Verylong(32));
    Verylong v;
    for (std::uint32_t g : groups) {
        v = v * base + Verylong(static_cast<int>(g >> 16)) * Verylong(65536) +
            Verylong(static_cast<int>(g & 0xFFFF));
    }
    return v;
}

Verylong TenTo(int k) {
    return Pow(Verylong(10), Verylong(k));
}

}  // namespace

// Texts of every length around the nine-digit groups and the lengths where the conversions
// split in halves, both ways, and the forms whose value is known without any conversion.
TEST(Verylong, LongTextsBothWays) {
    std::mt19937_64 rng(5150);
    const int lengths[] = {1,   8,   9,    10,   17,   18,   19,   100,  577,  578,  899,
                           900, 901, 1155, 1156, 1799, 1800, 1801, 1802, 3000, 5000, 20001};
    for (int n : lengths) {
        const std::size_t len = static_cast<std::size_t>(n);
        const std::string text = RandomText(rng, len);
        const Verylong v(text);
        ASSERT_EQ(ToString(v), text) << n;
        ASSERT_EQ(ToString(-v), "-" + text) << n;
        ASSERT_EQ(v.GetLength(), n);
        ASSERT_EQ(v.GetDigits(), std::string(text.rbegin(), text.rend())) << n;
        // 10^(n-1) and 10^n - 1 from their texts and from powers.
        const Verylong power(std::string("1") + std::string(len - 1, '0'));
        const Verylong nines(std::string(len, '9'));
        ASSERT_TRUE(power == TenTo(n - 1)) << n;
        ASSERT_TRUE(nines + One == TenTo(n)) << n;
        ASSERT_EQ(ToString(TenTo(n - 1)), std::string("1") + std::string(len - 1, '0')) << n;
        ASSERT_EQ(ToString(TenTo(n) - One), std::string(len, '9')) << n;
        // Zeros inside the text, where a half of the split may begin with them.
        std::string holes = text;
        for (std::size_t i = 1; i < len; i += 1 + rng() % 40) {
            for (std::size_t k = i; k < std::min(len, i + 30); ++k) holes[k] = '0';
        }
        ASSERT_EQ(ToString(Verylong(holes)), holes) << n;
    }
}

// The decimal length from the bit length must be exact where the value is closest to a power
// of ten.
TEST(Verylong, DecimalLengthAtPowersOfTen) {
    for (int k : {1, 2, 9, 10, 18, 19, 20, 21, 38, 39, 40, 100, 308, 309, 1999, 2000, 2001, 4000}) {
        const Verylong p = TenTo(k);
        EXPECT_EQ(p.GetLength(), k + 1) << k;
        EXPECT_EQ((p - One).GetLength(), k) << k;
        EXPECT_EQ((p + One).GetLength(), k + 1) << k;
        EXPECT_EQ((-(p - One)).GetLength(), k) << k;
        EXPECT_EQ((p * Verylong(9) + (p - One)).GetLength(), k + 1) << k;  // 10^(k+1) - 1
    }
    EXPECT_EQ(Verylong().GetLength(), 1);
    EXPECT_EQ(Verylong(9).GetLength(), 1);
}

// Long factors past the threshold of the three half-size products, balanced and not, against
// the digit-by-digit product; all-nines factors carry through their whole length.
TEST(Verylong, LongProductsAgainstDigitProducts) {
    std::mt19937_64 rng(271828);
    const std::pair<int, int> sizes[] = {{385, 385},   {386, 386},  {400, 1200},
                                         {771, 385},   {772, 390},  {1000, 999},
                                         {1500, 1500}, {3000, 420}, {2000, 50}};
    for (const auto& [na, nb] : sizes) {
        const std::string a = RandomText(rng, static_cast<std::size_t>(na));
        const std::string b = RandomText(rng, static_cast<std::size_t>(nb));
        ASSERT_EQ(ToString(Verylong(a) * Verylong(b)), DecimalProduct(a, b)) << na << "x" << nb;
        ASSERT_EQ(ToString(Verylong(a) * Verylong(a)), DecimalProduct(a, a)) << na;
        const Verylong va(a);
        ASSERT_EQ(ToString(va * va), DecimalProduct(a, a)) << na;  // the square of one value
        ASSERT_TRUE(Pow(va, Verylong(3)) == va * (va * va)) << na;
        // (10^m - 1)(10^n - 1) = 10^(m+n) - 10^m - 10^n + 1
        const Verylong x = TenTo(na) - One;
        const Verylong y = TenTo(nb) - One;
        ASSERT_TRUE(x * y == TenTo(na + nb) - TenTo(na) - TenTo(nb) + One) << na << "x" << nb;
        ASSERT_TRUE(x * x == TenTo(2 * na) - Two * TenTo(na) + One) << na;
    }
}

// Dividends and divisors of long runs of 32-bit groups at their edges, which make the estimate
// of a quotient group too large and now and then call for the add-back; the quotient and the
// remainder must satisfy u = q v + r with 0 <= r < v.
TEST(Verylong, LongDivisionAtGroupEdges) {
    std::mt19937_64 rng(1618);
    const std::uint32_t edges[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
    auto groups = [&](std::size_t n) {
        std::vector<std::uint32_t> g(n);
        for (std::uint32_t& x : g) {
            const unsigned k = static_cast<unsigned>(rng() % 8);
            x = k < 6 ? edges[k] : static_cast<std::uint32_t>(rng());
        }
        if (g[0] == 0) g[0] = 1 + static_cast<std::uint32_t>(rng() % 0xFFFFFFFF);
        return g;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::size_t nv = 2 + rng() % 12;
        const Verylong u = FromGroups(groups(nv + rng() % 14));
        const Verylong v = FromGroups(groups(nv));
        const Verylong q = u / v;
        const Verylong r = u % v;
        ASSERT_TRUE(q * v + r == u) << ToString(u) << " / " << ToString(v);
        ASSERT_FALSE(r.IsNegative());
        ASSERT_TRUE(r < v) << ToString(u) << " / " << ToString(v);
    }
    // Dividends whose leading words repeat the divisor's, so that a quotient word's estimate
    // starts at the largest word, and products less one, whose quotients have runs of all-ones
    // words and need the correction of the estimate: divisors of two 64-bit words and more,
    // shifted by whole and half words.
    for (int round = 0; round < 2000; ++round) {
        const std::size_t nv = 3 + rng() % 12;
        const Verylong v = FromGroups(groups(nv));
        const Verylong shift = Pow(Two, Verylong(static_cast<int>(32 * (1 + rng() % 6))));
        const Verylong w = FromGroups(groups(1 + rng() % (nv + 2)));
        const Verylong f = FromGroups(groups(1 + rng() % 6));
        for (const Verylong& x : {v * shift + w, v * shift + v - One, v * f - One, v * f}) {
            const Verylong q = x / v;
            const Verylong r = x % v;
            ASSERT_TRUE(q * v + r == x) << ToString(x) << " / " << ToString(v);
            ASSERT_FALSE(r.IsNegative());
            ASSERT_TRUE(r < v) << ToString(x) << " / " << ToString(v);
        }
    }
    // A quotient known in advance over thousands of digits: (10^3000 - 1) / (10^1000 - 1).
    const Verylong q = (TenTo(3000) - One) / (TenTo(1000) - One);
    EXPECT_TRUE(q == TenTo(2000) + TenTo(1000) + One);
    EXPECT_TRUE((TenTo(3000) - One) % (TenTo(1000) - One) == Zero);
    EXPECT_TRUE((TenTo(3000) + Verylong(5)) % (TenTo(1000) - One) == Verylong(6));
}

// Common divisors where the answer is known: consecutive Fibonacci numbers (every quotient 1,
// the longest run of Euclid's loop), gcd(F(m), F(n)) = F(gcd(m, n)), and products of powers.
TEST(Verylong, LongCommonDivisorsKnownInAdvance) {
    std::vector<Verylong> fib{Verylong(0), Verylong(1)};
    while (fib.size() < 9000) fib.push_back(fib[fib.size() - 1] + fib[fib.size() - 2]);
    EXPECT_TRUE(Gcd(fib[8999], fib[8998]) == One);
    EXPECT_TRUE(Gcd(fib[4001], fib[4000]) == One);
    const std::pair<int, int> pairs[] = {{8000, 6000}, {8400, 2100}, {7777, 5555}, {6561, 4096}};
    for (const auto& [m, n] : pairs) {
        int a = m;
        int b = n;
        while (b != 0) {
            const int t = a % b;
            a = b;
            b = t;
        }
        EXPECT_TRUE(Gcd(fib[static_cast<std::size_t>(m)], fib[static_cast<std::size_t>(n)]) ==
                    fib[static_cast<std::size_t>(a)])
            << m << " , " << n;
    }
    const Verylong two(2);
    const Verylong three(3);
    const Verylong x = Pow(two, Verylong(3000)) * Pow(three, Verylong(500));
    const Verylong y = Pow(two, Verylong(700)) * Pow(three, Verylong(1900)) * Verylong(-7);
    EXPECT_TRUE(Gcd(x, y) == Pow(two, Verylong(700)) * Pow(three, Verylong(500)));
    // One huge quotient in the middle of the loop: gcd(k y + r, y) = gcd(y, r).
    const Verylong big = fib[3000] * Pow(Verylong(10), Verylong(900)) + fib[2000];
    EXPECT_TRUE(Gcd(big, fib[3000]) == Gcd(fib[3000], fib[2000]));
    EXPECT_TRUE(Gcd(fib[3000], fib[2000]) == fib[1000]);
}

// Past 53 bits the double is accumulated from the decimal digits as for short values, up to
// the lengths where it turns infinite.
TEST(Verylong, ToDoubleOfLongValues) {
    std::mt19937_64 rng(314);
    for (int round = 0; round < 300; ++round) {
        const std::string text = RandomText(rng, 15 + rng() % 300);
        double p = 1.0;
        double sum = text.back() - '0';
        for (std::size_t i = 1; i < text.size(); ++i) {
            p *= 10.0;
            const int d = text[text.size() - 1 - i] - '0';
            if (d != 0) sum += d * p;
        }
        ASSERT_EQ(ToDouble(Verylong(text)), sum) << text;
        ASSERT_EQ(ToDouble(-Verylong(text)), -sum) << text;
    }
    EXPECT_TRUE(std::isfinite(ToDouble(Verylong("17976931348623157" + std::string(292, '0')))));
    EXPECT_TRUE(std::isinf(ToDouble(Verylong("18" + std::string(307, '0')))));
    EXPECT_TRUE(std::isinf(ToDouble(TenTo(309))));
    EXPECT_TRUE(std::isinf(ToDouble(TenTo(310) * Verylong(-3))));
    EXPECT_TRUE(std::isinf(ToDouble(TenTo(5000))));
}

// The binary view of the magnitude that sizes and estimates are judged by.
TEST(Verylong, BinaryView) {
    EXPECT_EQ(Verylong().BitLength(), 0u);
    EXPECT_EQ(Verylong().LimbCount(), 0u);
    EXPECT_EQ(Verylong(1).BitLength(), 1u);
    EXPECT_EQ(Verylong(-255).BitLength(), 8u);
    for (int k : {31, 32, 33, 63, 64, 65, 1000}) {
        const Verylong p = Pow(Verylong(2), Verylong(k));
        EXPECT_EQ(p.BitLength(), static_cast<std::size_t>(k + 1)) << k;
        EXPECT_EQ((p - One).BitLength(), static_cast<std::size_t>(k)) << k;
        EXPECT_EQ(p.LimbCount(), static_cast<std::size_t>(k / 32 + 1)) << k;
        std::size_t dropped = 0;
        const double top = (p * Verylong(3)).LeadingBits(dropped);
        EXPECT_EQ(std::ldexp(top, static_cast<int>(dropped)), std::ldexp(3.0, k)) << k;
    }
    std::uint64_t w = 0;
    EXPECT_TRUE(Verylong("-18446744073709551615").GetWord(w));
    EXPECT_EQ(w, 18446744073709551615u);
    EXPECT_FALSE(Verylong("18446744073709551616").GetWord(w));
    for (int k : {1, 19, 20, 300, 2000}) {
        EXPECT_NEAR(TenTo(k).Log10Abs(), k, 1e-13 * k) << k;
        EXPECT_NEAR((TenTo(k) * Verylong(7)).Log10Abs(), k + std::log10(7.0), 1e-13 * k) << k;
    }
}

// The common divisor against Euclid's remainder loop written with % alone, for long operands of
// 32-bit groups at their edges (long runs of equal leading bits make the leading-bit quotients
// uncertain early) and with common factors of every size.
TEST(Verylong, LongCommonDivisorsAgainstRemainderLoop) {
    std::mt19937_64 rng(8128);
    const std::uint32_t edges[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    auto value = [&](std::size_t n) {
        std::vector<std::uint32_t> g(n);
        for (std::uint32_t& x : g) {
            const unsigned k = static_cast<unsigned>(rng() % 7);
            x = k < 5 ? edges[k] : static_cast<std::uint32_t>(rng());
        }
        g[0] |= 1u;
        return FromGroups(g);
    };
    auto reference = [](Verylong a, Verylong b) {
        a = Abs(a);
        b = Abs(b);
        while (!b.IsZero()) {
            Verylong r = a % b;
            a = b;
            b = r;
        }
        return a;
    };
    for (int round = 0; round < 400; ++round) {
        const Verylong f = value(1 + rng() % 20);
        Verylong a = value(1 + rng() % 40);
        Verylong b = value(1 + rng() % 40);
        if (round % 3 != 0) {
            a = a * f;
            b = b * f;
        }
        if (round % 5 == 0) b = a + b;  // the same leading groups, often
        if (round % 7 == 0) a = -a;
        ASSERT_TRUE(Gcd(a, b) == reference(a, b)) << ToString(a) << " , " << ToString(b);
        ASSERT_TRUE(Gcd(b, a) == reference(a, b)) << ToString(a) << " , " << ToString(b);
    }
}

// Numbers long enough for the steps on the leading 124 bits (a hundred limbs and more), with
// common factors of every length, groups at their edges, and neighbours sharing their leading
// groups.
TEST(Verylong, VeryLongCommonDivisorsAgainstRemainderLoop) {
    std::mt19937_64 rng(496);
    const std::uint32_t edges[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    auto value = [&](std::size_t n) {
        std::vector<std::uint32_t> g(n);
        for (std::uint32_t& x : g) {
            const unsigned k = static_cast<unsigned>(rng() % 9);
            x = k < 5 ? edges[k] : static_cast<std::uint32_t>(rng());
        }
        g[0] |= 1u;
        return FromGroups(g);
    };
    auto reference = [](Verylong a, Verylong b) {
        while (!b.IsZero()) {
            Verylong r = a % b;
            a = b;
            b = r;
        }
        return a;
    };
    for (int round = 0; round < 40; ++round) {
        const Verylong f = value(1 + rng() % 150);
        Verylong a = value(100 + rng() % 200);
        Verylong b = value(60 + rng() % 200);
        if (round % 3 != 0) {
            a = a * f;
            b = b * f;
        }
        if (round % 4 == 0) b = a + b;
        if (round % 5 == 0) b = a * Verylong(3) + One;
        const Verylong g = reference(a, b);
        ASSERT_TRUE(Gcd(a, b) == g) << round;
        ASSERT_TRUE(Gcd(b, a) == g) << round;
        // A common factor put in stays in, unless b was made anew.
        ASSERT_TRUE(round % 3 == 0 || round % 5 == 0 || g % f == Zero) << round;
    }
}
