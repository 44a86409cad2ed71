// The expression evaluator, with the bounds that keep typed text from freezing the
// window.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "capture.h"
#include "ratcalc/ratcalc.h"

namespace {

std::vector<std::string> notes;
void RecordNote(const std::string& utf8) {
    notes.push_back(utf8);
}

// Installs the recording sink for one test.
class EvaluatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        notes.clear();
        SetNoteSink(&RecordNote);
    }
    void TearDown() override { SetNoteSink(nullptr); }
};

const std::string kInvalid = "неверные символы";
const std::string kParen = ")ожидалась";
const std::string kNumber = "ожидалось число";
const std::string kDivZero = "деление на ноль";
const std::string kRatPow = "Рациональные степени не поддерживаются";
const std::string kDeep = "слишком глубокая вложенность";
const std::string kBig = "слишком большое число";
const std::string kComplex = "слишком сложное выражение";
const std::string kIncomplete = "неполное десятичное число";
const std::string kTrailing = "лишние символы после выражения";
const std::string kZeroDen = "Zero denominator in Rational Number \n";

std::string Err(const std::vector<std::string>& messages) {
    std::string s;
    for (const std::string& m : messages) s += "error: " + m + "\n";
    return s;
}

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

struct Row {
    std::string input;
    std::string value;               // ToString of the result
    std::vector<std::string> notes;  // handed to the sink, in order
    std::string cerr;                // everything on standard error
};

Row Plain(std::string input, std::string value) {
    return {std::move(input), std::move(value), {}, ""};
}

Row Reported(std::string input, std::string value, std::vector<std::string> messages) {
    std::string err = Err(messages);
    return {std::move(input), std::move(value), std::move(messages), std::move(err)};
}

std::string Printable(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c == '\n') {
            r += "\\n";
        } else if (c == '\t') {
            r += "\\t";
        } else if (c == '\r') {
            r += "\\r";
        } else {
            r += c;
        }
    }
    return r.size() > 80 ? r.substr(0, 60) + "... (" + std::to_string(s.size()) + " chars)" : r;
}

std::vector<Row> Table() {
    const std::string digits2000 = "1" + std::string(1999, '0');
    const std::string digits2001 = "1" + std::string(2000, '0');
    return {
        // The grammar, the values and the messages.
        Plain("", "0/1"),
        Plain("     ", "0/1"),
        Plain("3/16", "3/16"),
        Plain("1/6+1/6", "1/3"),
        Plain("(1/2)^3", "1/8"),
        Plain("2^-2", "1/4"),
        Plain("(2/3)^-2", "9/4"),
        Plain("2^3^2", "512/1"),
        Plain("1-2-3", "-4/1"),
        Plain("8/4/2", "1/1"),
        Plain("2+3*4", "14/1"),
        Plain("(2+3)*4", "20/1"),
        Plain("-2^2", "4/1"),
        Plain("-(2^2)", "-4/1"),
        Plain("2*-3", "-6/1"),
        Plain("2--3", "5/1"),
        Plain("--1", "1/1"),
        Plain(" 1 + 2 ", "3/1"),
        Plain("\t1\t+\t2\t", "3/1"),
        Plain("\r1\r+\r2\r", "3/1"),
        Plain("\v1\f+ 2", "3/1"),
        Reported("1\n", "1/1", {kInvalid}),
        // A complete expression with more text after it: the value read, and a note.
        Reported("2 3", "2/1", {kTrailing}),
        Reported("1/2)", "1/2", {kTrailing}),
        Plain("0.5", "1/2"),
        Reported("abc", "0/1", {kInvalid}),
        Reported("1+x", "2/1", {kInvalid, kNumber}),
        Reported("1/0", "1/1", {kDivZero}),
        Reported("1/0+2", "3/1", {kDivZero}),
        Reported("1/(2-2)", "1/1", {kDivZero}),
        Reported("5*1/0*7", "1/1", {kDivZero}),
        Reported("(2+3", "1/1", {kParen}),
        Reported("()", "1/1", {kNumber}),
        Reported("2*", "2/1", {kNumber}),
        Reported("+3", "4/1", {kNumber}),
        Reported("*3", "3/1", {kNumber}),
        Reported("4^(1/2)", "1/1", {kRatPow}),
        Plain("2^(6/3)", "4/1"),
        Plain("0^0", "1/1"),
        Plain("(-2)^3", "-8/1"),
        Plain("(-2)^-3", "-1/8"),
        Plain("007", "7/1"),
        Plain("2147483647", "2147483647/1"),
        // More of the same rules.
        Plain("1/4*1/4+1/16", "1/8"),
        Plain("1-(5/6)^3", "91/216"),
        Plain("(1/2)^0", "1/1"),
        Plain("2^-1^2", "2/1"),  // 2^((-1)^2)
        Plain("-2^-2", "1/4"),   // (-2)^-2
        Plain("2^--2", "4/1"),
        Plain("((((7))))", "7/1"),
        Plain("6/4", "3/2"),
        Plain("-6/4", "-3/2"),
        Plain("000", "0/1"),
        Plain("0/5", "0/1"),
        Reported("1)2", "1/1", {kTrailing}),
        Reported("1\n+2", "1/1", {kInvalid}),
        Plain(".5", "1/2"),
        Reported("2*x*3", "2/1", {kInvalid, kNumber}),
        Reported("(1", "1/1", {kParen}),
        Reported("(1+", "1/1", {kNumber, kParen}),
        Reported(")", "1/1", {kNumber}),
        Reported("-", "-1/1", {kNumber}),
        Reported("2^", "2/1", {kNumber}),
        Reported("1/0/0", "1/1", {kDivZero}),
        Reported("(1/0)/0", "1/1", {kDivZero, kDivZero}),
        Reported("2*(1/0)", "2/1", {kDivZero}),
        Reported("1/0*0", "1/1", {kDivZero}),
        Reported("1/(1/0)", "1/1", {kDivZero}),  // the divisor 1 is no zero
        // The product that met a zero divisor leaves its '*' or '/' to the levels above: a sum
        // ends there, a parenthesis misses its ')' and counts 1, and the product around that
        // parenthesis goes on with the '*': 1 * 2.
        Reported("(1/0*2)", "2/1", {kDivZero, kParen}),
        Reported("1/0*7+5", "1/1", {kDivZero}),
        Reported("3+1/0/2-1", "4/1", {kDivZero}),
        // 0/0 has a zero numerator: a zero divisor.
        {"1/(0^-1*0)", "1/1", {kDivZero}, kZeroDen + kZeroDen + Err({kDivZero})},
        Reported("(1/2)^(1/2)", "1/1", {kRatPow}),
        Reported("2^(1/2)^2", "1/1", {kRatPow}),  // 2^((1/2)^2)
        Reported("1 2\n", "1/1", {kTrailing}),    // the line feed is never read
        // Decimals are read exactly, with a point or a comma, so that the decimal the calculator
        // shows reads back as the same value.
        Plain("0.3125", "5/16"),
        Plain("0,3125", "5/16"),
        Plain("1,5", "3/2"),
        Plain("1.5", "3/2"),
        Plain("0,9375", "15/16"),
        Plain("0.333333333333333", "333333333333333/1000000000000000"),
        Plain("0,416666666666667", "416666666666667/1000000000000000"),
        Plain("-0.25", "-1/4"),
        Plain("007.50", "15/2"),
        Plain("1.50000", "3/2"),
        Plain("3.0", "3/1"),
        Plain("2^1.0", "2/1"),
        Plain("0.1+0.2", "3/10"),
        Plain(".5+,5", "1/1"),
        Plain("(0,5)^2", "1/4"),
        Plain("1/4.9", "10/49"),  // read whole: the decimal is the divisor
        Plain("0.000001", "1/1000000"),
        Plain("123456789.123456789", "123456789123456789/1000000000"),
        Plain("0.12345678901234567890123", "12345678901234567890123/100000000000000000000000"),
        Plain("99999999999999999.5", "199999999999999999/2"),
        Reported("2^0.5", "1/1", {kRatPow}),
        Reported("4^(1/2)+0.5", "3/2", {kRatPow}),
        Reported("1/0.0", "1/1", {kDivZero}),
        // A separator with no digit after it: the digits before it count, with a note.
        Reported("0.", "0/1", {kIncomplete}),
        Reported("5,", "5/1", {kIncomplete}),
        Reported("1.+2", "3/1", {kIncomplete}),
        Reported("1..5", "1/1", {kIncomplete}),
        // A second separator begins a second number.
        Reported("1.2.3", "6/5", {kTrailing}),
        Reported("1,2,3", "6/5", {kTrailing}),
        // A separator that begins no number is an invalid character, as before.
        Reported(".", "0/1", {kInvalid}),
        Reported(",", "0/1", {kInvalid}),
        Reported("1+.", "2/1", {kInvalid, kNumber}),
        Reported(",,5", "0/1", {kInvalid}),
        Reported("1e5", "1/1", {kInvalid}),
        // Junk after a right value is never a clean reading of it.
        Reported("1/4abc", "1/4", {kInvalid}),
        Reported("1/4=", "1/4", {kInvalid}),
        Reported("1/4 7", "1/4", {kTrailing}),
        Reported("1/4)", "1/4", {kTrailing}),
        Reported("(1/2))", "1/2", {kTrailing}),
        Reported("2(3)", "2/1", {kTrailing}),
        Reported("1/4 (", "1/4", {kTrailing}),
        Plain("  1/4  ", "1/4"),  // blanks around a whole expression are no junk
        Plain("1 / 4", "1/4"),
        // The tokens left by a failed construct are no second note.
        Reported("1/0 7", "1/1", {kDivZero}),
        Reported("2*)", "2/1", {kNumber}),
        // Every byte from 128 to 255 is an invalid character (UTF-8 text).
        Reported("1+\xD0\xB0", "2/1", {kInvalid, kNumber}),  // a Cyrillic letter
        Reported("\xC2\xBD", "0/1", {kInvalid}),             // the one-half sign
        Reported("3\x80", "3/1", {kInvalid}),
        Reported("\xFF"
                 "1",
                 "0/1", {kInvalid}),
        Reported("2^\xE2\x88\x92"
                 "1",
                 "2/1", {kInvalid, kNumber}),  // a typographic minus
        // Zero to a negative power: the zero-denominator value, reported by Rational only.
        {"0^-1", "1/0", {}, kZeroDen},
        {"0^-1+1", "1/0", {}, kZeroDen + kZeroDen},
        {"-(0^-1)", "-1/0", {}, kZeroDen + kZeroDen},
        {"(0^-1)*0", "0/0", {}, kZeroDen + kZeroDen},
        {"1/0^-1", "0/1", {}, kZeroDen},  // as a divisor it counts as non-zero
        {"(0^-1)^2", "1/0", {}, kZeroDen + kZeroDen},
        {"2^(0^-1)", "1/1", {kRatPow}, kZeroDen + Err({kRatPow})},
        // Literals past 32 bits are read whole and exactly.
        Plain("2147483648", "2147483648/1"),
        Plain("99999999999999999999999999/3", "33333333333333333333333333/1"),
        Plain("00000000000000000000012345678901234567890", "12345678901234567890/1"),
        Plain("12345678901234567890*0", "0/1"),
        Plain(digits2000, digits2000 + "/1"),
        // Bounds: one message, the construct counts 1, the rest of the text is ignored.
        Reported(digits2001, "1/1", {kBig}),
        // A decimal counts its digits without the separator, and its denominator's.
        Plain("0." + std::string(1998, '0') + "1", "1/1" + std::string(1999, '0')),
        Reported("0." + std::string(1999, '0') + "1", "1/1", {kBig}),
        Plain("1." + std::string(5000, '0'), "1/1"),  // trailing zeros change nothing
        Reported("1." + std::string(2000, '5'), "1/1", {kBig}),
        Reported("2+0." + std::string(9990, '3') + "+5", "3/1", {kBig}),
        Reported("2+" + digits2001 + "+5", "3/1", {kBig}),
        Reported("1" + std::string(9999, '7'), "1/1", {kBig}),
        Reported("9^99999", "1/1", {kBig}),
        Reported("9^99999+9^99999", "1/1", {kBig}),
        Reported("2+9^99999*4", "3/1", {kBig}),
        Reported("(2+9^99999", "3/1", {kBig}),  // no ")ожидалась": the text was cut
        Reported("9^99999999999999999999", "1/1", {kBig}),
        Reported("(1/9)^99999", "1/1", {kBig}),
        Reported("2^-99999", "1/1", {kBig}),
        Reported("2^2^2^2^2", "1/1", {kBig}),
        Plain("10^1999", digits2000 + "/1"),
        Reported("10^2000", "1/1", {kBig}),
        Reported("10^1999*10", "1/1", {kBig}),
        Reported("10^1999+9*10^1999", "1/1", {kBig}),
        Reported("1/10^1999/10", "1/1", {kBig}),
        Plain("1^99999999999999999999", "1/1"),
        Plain("(-1)^99999999999999999999", "-1/1"),
        Plain("0^99999999999999999999", "0/1"),
        Reported(Repeat("99999*", 1000) + "1", "1/1", {kBig}),
        Plain(Repeat("(", 200) + "5" + Repeat(")", 200), "5/1"),
        Reported(Repeat("(", 201) + "5" + Repeat(")", 201), "1/1", {kDeep}),
        Reported(Repeat("(", 10000) + "1" + Repeat(")", 10000), "1/1", {kDeep}),
        Reported(Repeat("(", 10000), "1/1", {kDeep}),
        Reported(Repeat("(", 300) + "2" + Repeat(")", 300) + "+7", "1/1", {kDeep}),
        Plain(std::string(200, '-') + "3", "3/1"),
        Plain(std::string(199, '-') + "3", "-3/1"),
        Reported(std::string(201, '-') + "3", "1/1", {kDeep}),
        Reported(std::string(9999, '-') + "1", "1/1", {kDeep}),
        Reported(Repeat("-(", 5000) + "1", "1/1", {kDeep}),
        Plain(Repeat("1^", 200) + "1", "1/1"),
        // The tower is cut at the depth bound; the levels above still compute, silently.
        Reported(Repeat("2^", 5000) + "1", "2/1", {kDeep}),
        Reported(Repeat("(7^1000/3^2000)*(3^2000/7^1000)*", 100) + "1", "1/1", {kComplex}),
    };
}

}  // namespace

// Every rule of the evaluator as one table, with rows for the bounds: the value, the notes handed
// to the sink in order, and the lines on standard error.
TEST_F(EvaluatorTest, Table) {
    for (const Row& row : Table()) {
        notes.clear();
        std::string value;
        std::string err;
        {
            CerrCapture capture;
            value = ToString(EvaluateExpression(row.input.c_str()));
            err = capture.Text();
        }
        SCOPED_TRACE("input: " + Printable(row.input));
        EXPECT_EQ(value, row.value);
        EXPECT_EQ(notes, row.notes);
        EXPECT_EQ(err, row.cerr);
    }
}

TEST_F(EvaluatorTest, ToDoubleOfTypicalAnswers) {
    CerrCapture capture;
    EXPECT_EQ(ToDouble(EvaluateExpression("3/16")), 0.1875);
    EXPECT_EQ(ToDouble(EvaluateExpression("1/6+1/6")), 1.0 / 3.0);
    EXPECT_EQ(ToDouble(EvaluateExpression("(1/2)^3")), 0.125);
    EXPECT_NEAR(ToDouble(EvaluateExpression("1-(5/6)^3")), 91.0 / 216.0, 1e-15);
    EXPECT_NEAR(ToDouble(EvaluateExpression("(2/3)^1500")) / std::pow(2.0 / 3.0, 1500), 1.0, 1e-12);
    EXPECT_TRUE(std::isinf(ToDouble(EvaluateExpression("0^-1"))));
    EXPECT_EQ(capture.Text(), kZeroDen);
}

TEST_F(EvaluatorTest, NullTextIsEmpty) {
    EXPECT_EQ(ToString(EvaluateExpression(nullptr)), "0/1");
    EXPECT_TRUE(notes.empty());
}

TEST_F(EvaluatorTest, ReportEvalError) {
    CerrCapture capture;
    const Rational r = ReportEvalError("проба");
    EXPECT_EQ(ToString(r), "1/1");
    EXPECT_EQ(capture.Text(), "error: проба\n");
    EXPECT_EQ(notes, std::vector<std::string>{"проба"});
}

// The same table without the sink and without standard error: the same values, the same notes,
// returned instead of filed.
TEST_F(EvaluatorTest, WithNotesGivesTheTableSilently) {
    for (const Row& row : Table()) {
        notes.clear();
        EvalResult result;
        std::string err;
        {
            CerrCapture capture;
            result = EvaluateWithNotes(row.input);
            err = capture.Text();
        }
        SCOPED_TRACE("input: " + Printable(row.input));
        EXPECT_EQ(ToString(result.Value), row.value);
        EXPECT_EQ(result.Notes, row.notes);
        EXPECT_TRUE(notes.empty());
        // Only Rational's own line for a zero denominator is left on standard error.
        std::string rationalLines = row.cerr;
        for (const std::string& m : row.notes) {
            const std::string line = "error: " + m + "\n";
            rationalLines.erase(rationalLines.find(line), line.size());
        }
        EXPECT_EQ(err, rationalLines);
    }
}

// The state of an evaluation is its own: a sink may evaluate again.
std::vector<std::string> inner;
void EvaluatingSink(const std::string& utf8) {
    inner.push_back(utf8 + " -> " + ToString(EvaluateExpression("(3+4)*2")));
}

TEST(Evaluator, SinkMayEvaluateAgain) {
    inner.clear();
    SetNoteSink(&EvaluatingSink);
    CerrCapture capture;
    EXPECT_EQ(ToString(EvaluateExpression("1+x")), "2/1");
    EXPECT_EQ(ToString(EvaluateExpression("(1+2")), "1/1");
    SetNoteSink(nullptr);
    EXPECT_EQ(inner, (std::vector<std::string>{"неверные символы -> 14/1",
                                               "ожидалось число -> 14/1", ")ожидалась -> 14/1"}));
}

// Sums of many fractions are exact however long the text is.
TEST_F(EvaluatorTest, HarmonicSums) {
    for (std::size_t limit : {1000u, 10000u}) {
        std::string text = "1/1";
        Rational expect(Verylong(1));
        for (int k = 2;; ++k) {
            const std::string term = "+1/" + std::to_string(k);
            if (text.size() + term.size() > limit) break;
            text += term;
            expect += Rational(Verylong(1), Verylong(k));
        }
        const Rational got = EvaluateExpression(text.c_str());
        EXPECT_EQ(ToString(got), ToString(expect)) << text.size() << " chars";
        EXPECT_TRUE(notes.empty());
    }
}

TEST_F(EvaluatorTest, ProductOfManySmallFactorsStopsAtTheDigitBound) {
    const Rational r = EvaluateExpression((Repeat("99999*", 2000) + "99999").c_str());
    EXPECT_EQ(ToString(r), "1/1");
    EXPECT_EQ(notes, std::vector<std::string>{kBig});
}

// Inputs the fuzzer found worth keeping (fuzz/corpus/evaluator_fuzz).
TEST_F(EvaluatorTest, FuzzRegressions) {
    struct Case {
        const char* input;
        const char* value;
    };
    const Case cases[] = {
        {"0^-0", "1/1"},
        {"(0^-1)^-1", "0/1"},
        {"(0^-1)^0", "1/1"},
        {"0^-1/0^-1", "0/0"},
    };
    for (const Case& c : cases) {
        CerrCapture capture;
        EXPECT_EQ(ToString(EvaluateExpression(c.input)), c.value) << c.input;
    }
}

// Sums and quotients of powers of about a thousand digits are exact within the work bound, and
// the same text made ten times longer is cut by it, with one message.
TEST_F(EvaluatorTest, LongPowersExactWithinTheWorkBound) {
    const Verylong p7 = Pow(Verylong(7), Verylong(1000));
    const Verylong p3 = Pow(Verylong(3), Verylong(2000));
    struct Case {
        int terms;
        bool cut;
    };
    for (const Case& c : {Case{1, false}, Case{72, false}, Case{90, false}, Case{700, true}}) {
        notes.clear();
        const Rational got =
            EvaluateExpression((Repeat("7^1000/3^2000+", c.terms - 1) + "1").c_str());
        if (c.cut) {
            EXPECT_EQ(notes, std::vector<std::string>{kComplex}) << c.terms;
            continue;
        }
        EXPECT_TRUE(notes.empty()) << c.terms;
        const Rational expect(Verylong(c.terms - 1) * p7 + p3, p3);
        EXPECT_EQ(ToString(got), ToString(expect)) << c.terms;
    }
    notes.clear();
    // A value of some 1,700 digits over 1,400 and a small step on it.
    const Verylong q7 = Pow(Verylong(7), Verylong(2000));
    const Verylong q3 = Pow(Verylong(3), Verylong(3000));
    EXPECT_EQ(ToString(EvaluateExpression("7^2000/3^3000+1/7")),
              ToString(Rational(Verylong(7) * q7 + q3, Verylong(7) * q3)));
    EXPECT_EQ(ToString(EvaluateExpression("(7^2000/3^3000)/(7^1999/3^2999)")), "7/3");
    EXPECT_TRUE(notes.empty());
}
