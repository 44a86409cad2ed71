#include "ratcalc/evaluator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <utility>

// A tokenizer and a recursive-descent parser with four levels (sums, products, powers,
// primaries) that computes while it parses. The state of one evaluation lives in a Parser
// object, so that a note sink may itself evaluate an expression.
//
// Each keystroke in an answer field evaluates the field again, so no text may freeze the window:
// nesting is bounded (the recursion, and with it the stack, stays small), the digits of every
// intermediate value are bounded (a power is judged from its digit estimate before it is
// computed), and the limb operations of one evaluation are bounded by an estimate made before
// each operation. Past any bound one message is reported, the construct counts 1 and the rest
// of the text is ignored.

namespace {

NoteSink noteSink = nullptr;
// Where the notes of EvaluateWithNotes go while it runs, in place of the sink and standard error.
thread_local std::vector<std::string>* collected = nullptr;

Rational Unit() {
    return Rational::Integer(1);
}

// Decimal digits in a limb of 32 bits: 32 log10(2).
constexpr double kDigitsPerLimb = 9.6329598612473982;

// Limbs of the larger part of a value: what the cost of an operation on it goes by.
double Size(const Rational& r) {
    return static_cast<double>(r.LimbCount());
}

// The passes over every limb of both operands that an operation makes besides its limb pairs,
// counted in limb pairs: a pass copies, allocates and carries, and costs several of them.
constexpr double kPassesPerOperation = 40;

// Limbs of a value of the given number of decimal digits.
double Limbs(double digits) {
    return digits / kDigitsPerLimb;
}

int DigitCount(std::uint64_t m) {
    int n = 1;
    while (m >= 10) {
        m /= 10;
        ++n;
    }
    return n;
}

std::uint64_t Magnitude(std::int64_t v) {
    return v < 0 ? static_cast<std::uint64_t>(-v) : static_cast<std::uint64_t>(v);
}

// Estimated number of digits of x to the power n (n >= 0).
double PowerDigits(const Verylong& x, const Verylong& n) {
    std::uint64_t w = 0;
    if (x.GetWord(w) && w <= 1) return 1;
    if (n.IsZero()) return 1;
    if (!n.GetWord(w) || w >= 1000000000000u) return 1e300;  // more than twelve digits
    return ToDouble(n) * x.Log10Abs() + 1;
}

// The same two estimates for parts held in machine words, to the same doubles: the leading
// fifteen digits of x, and an exponent of up to twelve digits, are exact in a double.
double Log10AbsWord(std::uint64_t x) {
    const int length = DigitCount(x);
    const int k = std::min(length, 15);
    for (int i = k; i < length; ++i) x /= 10;
    return std::log10(static_cast<double>(x)) + (length - k);
}

double PowerDigitsWord(std::uint64_t x, std::uint64_t n) {
    if (x <= 1) return 1;
    if (n == 0) return 1;
    if (DigitCount(n) > 12) return 1e300;
    return static_cast<double>(n) * Log10AbsWord(x) + 1;
}

class Parser {
  public:
    explicit Parser(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    Rational Evaluate() {
        ReadToken();
        if (token_ == EndToken) return Rational();
        Rational value = ParseSum(false);
        // A complete expression with more text after it. The tokens a failed construct leaves
        // behind (the rest of a product after a zero divisor, a ')' that began no primary) are
        // the consequence of a note already given, not a second problem.
        if (token_ != EndToken && reported_ == 0) Report(EvalMsgTrailing);
        return value;
    }

  private:
    enum : int { NumberToken = 1, EndToken = 2 };

    // --- reporting ---------------------------------------------------------------------------

    Rational Report(const char* message) {
        if (stopped_) return Unit();  // a bound has cut the text: what follows is no error
        ++reported_;
        return ReportEvalError(message);
    }

    // A bound is passed: one message per evaluation, and the rest of the text is ignored.
    void Bound(const char* message) {
        if (!stopped_) {
            ++reported_;
            ReportEvalError(message);
            stopped_ = true;
        }
        ended_ = true;
        token_ = EndToken;
    }

    bool Enter() {
        if (depth_ >= EvalMaxDepth) {
            Bound(EvalMsgTooDeep);
            return false;
        }
        ++depth_;
        return true;
    }
    void Leave() { --depth_; }

    bool Afford(double cost) {
        if (work_ + cost > EvalMaxWork) {
            Bound(EvalMsgTooComplex);
            return false;
        }
        work_ += cost;
        return true;
    }

    Rational Fit(Rational r) {
        if (r.IsSmall()) return r;  // a machine word has far fewer digits than the bound
        // Below 2^6624 a number has fewer than 2000 digits: no decimal length is needed.
        if (r.LimbCount() * 32 < 6624) return r;
        if (r.NumeratorLength() > EvalMaxDigits || r.DenominatorLength() > EvalMaxDigits) {
            Bound(EvalMsgTooBig);
            return Unit();
        }
        return r;
    }

    // x op y, within the bounds. The cost counts the limb pairs that the cross products and
    // the common divisors may touch, and the passes over every limb that each operation makes
    // besides (quotients by the small common divisor, copies, the reducing divisions): with a
    // small operand those passes are the whole cost, and a long chain such as x+1/2-1/2+...
    // on a value of 2000 digits must not go on for a tenth of a second.
    Rational Apply(char op, const Rational& x, const Rational& y) {
        const double a = Size(x);
        const double b = Size(y);
        if (!Afford(2 * a * b + kPassesPerOperation * (a + b))) return Unit();
        switch (op) {
            case '+':
                return Fit(x + y);
            case '-':
                return Fit(x - y);
            case '*':
                return Fit(x * y);
            default:
                return Fit(x / y);
        }
    }

    // --- tokens ------------------------------------------------------------------------------

    void ReadToken() {
        if (ended_) {
            token_ = EndToken;
            return;
        }
        for (;;) {
            if (p_ == end_) {
                token_ = EndToken;
                ended_ = true;
                return;
            }
            const unsigned char c = static_cast<unsigned char>(*p_);
            ++p_;
            // White space of the classic locale, except the line feed, which counts as invalid.
            if (c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r') continue;
            switch (c) {
                case '(':
                case ')':
                case '*':
                case '+':
                case '-':
                case '/':
                case '^':
                    token_ = c;
                    return;
                default:
                    break;
            }
            // A number begins with a digit, or with a decimal separator followed by one.
            if ((c >= '0' && c <= '9') ||
                (IsSeparator(c) && p_ != end_ && *p_ >= '0' && *p_ <= '9')) {
                ReadNumber(p_ - 1);
                return;
            }
            Report(EvalMsgInvalidChars);
            token_ = EndToken;
            ended_ = true;
            return;
        }
    }

    static bool IsSeparator(unsigned char c) { return c == '.' || c == ','; }

    static bool IsDigit(const char* q, const char* end) {
        return q != end && *q >= '0' && *q <= '9';
    }

    // The whole digit run is the literal, however long; leading zeros are allowed. A decimal
    // part after a point or a comma is read exactly: its value is the digits over a power of
    // ten, reduced. Trailing zeros of the decimal part change nothing and are not counted.
    void ReadNumber(const char* start) {
        const char* q = start;
        while (q != end_ && *q == '0') ++q;
        const char* significant = q;
        while (IsDigit(q, end_)) ++q;
        const char* integerEnd = q;
        const char* fraction = q;
        const char* fractionEnd = q;
        bool incomplete = false;
        if (q != end_ && IsSeparator(static_cast<unsigned char>(*q))) {
            ++q;
            fraction = q;
            while (IsDigit(q, end_)) ++q;
            fractionEnd = q;
            incomplete = fraction == fractionEnd;
            while (fractionEnd != fraction && fractionEnd[-1] == '0') --fractionEnd;
        }
        p_ = q;
        token_ = NumberToken;
        const std::size_t digits = static_cast<std::size_t>(integerEnd - significant);
        const std::size_t decimals = static_cast<std::size_t>(fractionEnd - fraction);
        // The parts before reduction: the digits without the separator over 10^decimals.
        std::size_t numerDigits = digits + decimals;
        if (digits == 0) {
            const char* f = fraction;
            while (f != fractionEnd && *f == '0') ++f;
            numerDigits = static_cast<std::size_t>(fractionEnd - f);
        }
        if (numerDigits > static_cast<std::size_t>(EvalMaxDigits) ||
            decimals + 1 > static_cast<std::size_t>(EvalMaxDigits)) {
            Bound(EvalMsgTooBig);
            number_ = Unit();
            token_ = NumberToken;  // the literal counts 1, and the text ends after it
            return;
        }
        if (digits + decimals <= 18) {
            std::int64_t v = 0;
            for (const char* s = significant; s != integerEnd; ++s) v = v * 10 + (*s - '0');
            std::int64_t scale = 1;
            for (const char* s = fraction; s != fractionEnd; ++s) {
                v = v * 10 + (*s - '0');
                scale *= 10;
            }
            number_ = Rational::Fraction(v, scale);
        } else if (decimals == 0) {
            number_ = Rational(Verylong(std::string(significant, integerEnd)));
        } else {
            const double a = Limbs(static_cast<double>(numerDigits));
            const double b = Limbs(static_cast<double>(decimals + 1));
            // The reduction by the power of ten.
            if (!Afford(2 * a * b + kPassesPerOperation * (a + b))) {
                number_ = Unit();
                token_ = NumberToken;
                return;
            }
            std::string numer(significant, integerEnd);
            numer.append(fraction, fractionEnd);
            std::string power(decimals + 1, '0');
            power[0] = '1';
            number_ = Rational(Verylong(numer), Verylong(power));
        }
        // The digits before a separator with none after it; the student is told, and the
        // reading goes on after the separator.
        if (incomplete) Report(EvalMsgIncompleteDecimal);
    }

    // --- grammar -----------------------------------------------------------------------------

    Rational ParseSum(bool get) {
        Rational left = ParseProduct(get);
        while (token_ == '+' || token_ == '-') {
            const char op = static_cast<char>(token_);
            const Rational right = ParseProduct(true);
            left = Apply(op, left, right);
        }
        return left;
    }

    Rational ParseProduct(bool get) {
        Rational left = ParsePower(get);
        while (token_ == '*' || token_ == '/') {
            if (token_ == '*') {
                const Rational right = ParsePower(true);
                left = Apply('*', left, right);
            } else {
                const Rational d = ParsePower(true);
                if (d.IsZero()) {
                    // The whole product is replaced; the tokens after the divisor are left to
                    // the levels above.
                    return Report(EvalMsgDivisionByZero);
                }
                left = Apply('/', left, d);
            }
        }
        return left;
    }

    Rational ParsePower(bool get) {
        Rational left = ParsePrimary(get);
        while (token_ == '^') {
            if (!Enter()) return left;  // the too-deep exponent counts 1: left^1
            const Rational e = ParsePower(true);
            Leave();
            left = Power(left, e);
        }
        return left;
    }

    Rational ParsePrimary(bool get) {
        if (get) ReadToken();
        switch (token_) {
            case NumberToken: {
                Rational v = number_;
                ReadToken();
                return v;
            }
            case '(': {
                if (!Enter()) return Unit();
                Rational v = ParseSum(true);
                Leave();
                if (token_ == ')') {
                    ReadToken();
                    return v;
                }
                if (stopped_) return v;  // the text was cut inside the parentheses
                return Report(EvalMsgParenExpected);
            }
            case '-': {
                if (!Enter()) return Unit();
                const Rational v = ParsePrimary(true);
                Leave();
                return -v;
            }
            default:
                return Report(EvalMsgNumberExpected);
        }
    }

    // a^b for an integer b, within the bounds.
    Rational Power(const Rational& a, const Rational& b) {
        if (!b.IsInteger()) return Report(EvalMsgRationalPower);
        double dn = 0;
        double dd = 0;
        double exponentDigits = 0;
        std::int64_t bn = 0;
        std::int64_t bd = 0;
        std::int64_t an = 0;
        std::int64_t ad = 0;
        const bool wordExponent = b.GetSmall(bn, bd);
        if (wordExponent && a.GetSmall(an, ad)) {
            const std::uint64_t n = Magnitude(bn);
            dn = PowerDigitsWord(Magnitude(an), n);
            dd = PowerDigitsWord(static_cast<std::uint64_t>(ad), n);
            exponentDigits = DigitCount(n);
        } else {
            const Verylong n = Abs(b.GetNumerator());
            dn = PowerDigits(a.GetNumerator(), n);
            dd = PowerDigits(a.GetDenominator(), n);
            exponentDigits = static_cast<double>(n.LimbCount()) * kDigitsPerLimb;
        }
        if (std::max(dn, dd) > EvalMaxDigits + 2) {
            Bound(EvalMsgTooBig);
            return Unit();
        }
        // A power is charged by the cube of its size: its own squarings cost far less, but a
        // value near the digit bound makes every operation after it long, and a text of such
        // powers is cut early.
        const double ln = Limbs(dn);
        const double ld = Limbs(dd);
        if (!Afford((ln * ln * ln + ld * ld * ld) / 30 + exponentDigits)) return Unit();
        // b > 0 gives l/r, otherwise the reciprocal r/l, l and r the parts raised to |b|.
        if (wordExponent) return Fit(Pow(a, bn));
        return Fit(Pow(a, b.GetNumerator()));
    }

    const char* p_;
    const char* end_;
    int token_ = EndToken;
    Rational number_;
    bool ended_ = false;    // the text is used up, or cut by an invalid character or a bound
    bool stopped_ = false;  // a bound has been reported in this evaluation
    int depth_ = 0;
    double work_ = 0;
    int reported_ = 0;  // messages reported in this evaluation
};

}  // namespace

void SetNoteSink(NoteSink sink) {
    noteSink = sink;
}

NoteSink GetNoteSink() {
    return noteSink;
}

Rational ReportEvalError(const char* message) {
    if (collected != nullptr) {
        collected->emplace_back(message);
        return Unit();
    }
    std::cerr << "error: " << message << "\n" << std::flush;
    if (noteSink != nullptr) noteSink(std::string(message));
    return Unit();
}

Rational EvaluateExpression(const char* text) {
    return EvaluateExpression(text != nullptr ? std::string_view(text) : std::string_view());
}

Rational EvaluateExpression(std::string_view text) {
    Parser parser(text);
    return parser.Evaluate();
}

EvalResult EvaluateWithNotes(std::string_view text) {
    EvalResult result;
    std::vector<std::string>* outer = collected;
    collected = &result.Notes;
    Parser parser(text);
    result.Value = parser.Evaluate();
    collected = outer;
    return result;
}
