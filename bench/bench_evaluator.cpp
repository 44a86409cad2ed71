// The evaluator runs on every keystroke in an answer field: typical answers must cost a few
// microseconds, and no text (up to 10,000 characters) may cost more than a blink.
#include <benchmark/benchmark.h>
#include <gmpxx.h>
#include <malloc.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <new>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "calculator/calcform.h"
#include "ratcalc/ratcalc.h"

// Live heap bytes and their peak, so that each hostile input can report how much memory one
// evaluation of it holds at its worst.
namespace {
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};
}  // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    const long long live = liveBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

const char* const kTypical[] = {
    "3/16",        "1/6+1/6",   "(5/6)^3",     "1-(5/6)^3",     "5/12",         "1/4*1/4+1/16",
    "1/2",         "1/36",      "6/36",        "(1/2)^4",       "1-(1/2)^4",    "1/2*1/2*1/2",
    "3/8",         "11/36",     "1/6*1/6*1/6", "25/216",        "1/4+1/4-1/16", "(1/6)^2+(5/6)^2",
    "13/52*12/51", "4/52*3/51", "1-25/36",     "2*(1/6)*(5/6)", "3*(1/2)^3",    "1/3+1/3-1/9",
};

// The bound messages go to standard error and to the sink; neither is what is measured here.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
NullBuffer nullBuffer;

double Evaluate(const char* text) {
    return ToDouble(EvaluateExpression(text));
}

// As the fields and the calculator evaluate: the notes returned, not filed.
double EvaluateSilently(const std::string& text) {
    const EvalResult r = EvaluateWithNotes(text);
    return ToDouble(r.Value) + static_cast<double>(r.Notes.size());
}

void BM_Typical(benchmark::State& state, const char* text) {
    for (auto _ : state) benchmark::DoNotOptimize(Evaluate(text));
}

// The same grammar on GMP's rationals, the yardstick of the typical answers: sums, products,
// right-associative integer powers, unary minus, parentheses, decimals with a point or a comma;
// the value 1 for a failed construct. No bounds: the typical answers never reach one.
class GmpParser {
  public:
    explicit GmpParser(const char* text) : p_(text) {}

    mpq_class Evaluate() {
        Next();
        if (token_ == kEnd) return mpq_class(0);
        return Sum();
    }

  private:
    enum : int { kNumber = 1, kEnd = 2 };

    void Next() {
        while (*p_ == ' ' || *p_ == '\t' || *p_ == '\r') ++p_;
        const char c = *p_;
        if (c == '\0') {
            token_ = kEnd;
            return;
        }
        if ((c >= '0' && c <= '9') || c == '.' || c == ',') {
            ReadNumber();
            return;
        }
        if (c == '(' || c == ')' || c == '*' || c == '+' || c == '-' || c == '/' || c == '^') {
            token_ = c;
            ++p_;
            return;
        }
        token_ = kEnd;  // an invalid character ends the text
    }

    // The digits into the number's own numerator: a machine word while they fit, GMP's
    // conversion from text beyond.
    void ReadNumber() {
        digits_.clear();
        while (*p_ >= '0' && *p_ <= '9') digits_.push_back(*p_++);
        unsigned long decimals = 0;
        if (*p_ == '.' || *p_ == ',') {
            ++p_;
            while (*p_ >= '0' && *p_ <= '9') {
                digits_.push_back(*p_++);
                ++decimals;
            }
        }
        if (digits_.empty()) digits_.push_back('0');
        if (digits_.size() <= 18) {
            unsigned long v = 0;
            for (char c : digits_) v = v * 10 + static_cast<unsigned long>(c - '0');
            mpz_set_ui(number_.get_num_mpz_t(), v);
        } else {
            mpz_set_str(number_.get_num_mpz_t(), digits_.c_str(), 10);
        }
        if (decimals == 0) {
            mpz_set_ui(number_.get_den_mpz_t(), 1);
        } else {
            mpz_ui_pow_ui(number_.get_den_mpz_t(), 10, decimals);
            number_.canonicalize();
        }
        token_ = kNumber;
    }

    mpq_class Sum() {
        mpq_class left = Product();
        while (token_ == '+' || token_ == '-') {
            const bool plus = token_ == '+';
            Next();
            const mpq_class right = Product();
            if (plus) {
                left += right;
            } else {
                left -= right;
            }
        }
        return left;
    }

    mpq_class Product() {
        mpq_class left = Power();
        while (token_ == '*' || token_ == '/') {
            const bool times = token_ == '*';
            Next();
            const mpq_class right = Power();
            if (times) {
                left *= right;
            } else if (right == 0) {
                return mpq_class(1);
            } else {
                left /= right;
            }
        }
        return left;
    }

    mpq_class Power() {
        mpq_class left = Primary();
        if (token_ == '^') {
            Next();
            const mpq_class e = Power();
            if (e.get_den() != 1 || !e.get_num().fits_slong_p()) return mpq_class(1);
            const long k = e.get_num().get_si();
            const unsigned long m = static_cast<unsigned long>(k < 0 ? -k : k);
            mpz_class num;
            mpz_class den;
            mpz_pow_ui(num.get_mpz_t(), left.get_num_mpz_t(), m);
            mpz_pow_ui(den.get_mpz_t(), left.get_den_mpz_t(), m);
            if (k < 0) std::swap(num, den);
            if (den == 0) return mpq_class(1);
            mpq_class r(num, den);
            r.canonicalize();  // only the sign moves: the parts of a reduced base stay coprime
            return r;
        }
        return left;
    }

    mpq_class Primary() {
        switch (token_) {
            case kNumber: {
                mpq_class v = number_;
                Next();
                return v;
            }
            case '(': {
                Next();
                mpq_class v = Sum();
                if (token_ != ')') return mpq_class(1);
                Next();
                return v;
            }
            case '-': {
                Next();
                return -Primary();
            }
            default:
                return mpq_class(1);
        }
    }

    const char* p_;
    int token_ = kEnd;
    mpq_class number_;
    std::string digits_;
};

double GmpEvaluate(const char* text) {
    return GmpParser(text).Evaluate().get_d();
}

// "p/q" as ours writes it, for the check that both sides compute the same values.
std::string GmpText(const char* text) {
    const mpq_class v = GmpParser(text).Evaluate();
    return v.get_num().get_str() + "/" + v.get_den().get_str();
}

void BM_GmpTypical(benchmark::State& state, const char* text) {
    for (auto _ : state) benchmark::DoNotOptimize(GmpEvaluate(text));
}

// Nanoseconds per call of f on the text, over `calls` calls.
template <class F>
double PerCall(F&& f, const char* text, int calls) {
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < calls; ++k) benchmark::DoNotOptimize(f(text));
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(stop - start).count() / calls;
}

// The typical set on both sides in the same run, each answer timed on one side and then the
// other in turn, so that the ratio is not swayed by the machine's load drifting between them:
// the mean time per answer of each side, their ratio (ours over GMP's, below 1 where ours is
// faster), and the ratio of the slowest answer of each side. Both sides must agree on every
// value first.
void BM_TypicalAgainstGmp(benchmark::State& state) {
    const std::size_t n = std::size(kTypical);
    for (const char* text : kTypical) {
        if (ToString(EvaluateExpression(text)) != GmpText(text)) {
            state.SkipWithError((std::string("values differ for ") + text).c_str());
            return;
        }
    }
    std::vector<double> ours(n, 0);
    std::vector<double> gmp(n, 0);
    int rounds = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            ours[i] += PerCall(Evaluate, kTypical[i], 200);
            gmp[i] += PerCall(GmpEvaluate, kTypical[i], 200);
        }
        ++rounds;
    }
    double sumOurs = 0;
    double sumGmp = 0;
    double worstOurs = 0;
    double worstGmp = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sumOurs += ours[i] / rounds;
        sumGmp += gmp[i] / rounds;
        worstOurs = std::max(worstOurs, ours[i] / rounds);
        worstGmp = std::max(worstGmp, gmp[i] / rounds);
    }
    state.counters["ours_ns"] = sumOurs / static_cast<double>(n);
    state.counters["gmp_ns"] = sumGmp / static_cast<double>(n);
    state.counters["x_gmp"] = sumOurs / sumGmp;
    state.counters["slowest_x_gmp"] = worstOurs / worstGmp;
}
BENCHMARK(BM_TypicalAgainstGmp)->Unit(benchmark::kMillisecond);

// The median over the typical set of the time of one EvaluateExpression + ToDouble.
void BM_TypicalMedian(benchmark::State& state) {
    const std::size_t n = std::size(kTypical);
    std::vector<double> perCall(n);
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            const int calls = 200;
            const auto start = std::chrono::steady_clock::now();
            for (int k = 0; k < calls; ++k) benchmark::DoNotOptimize(Evaluate(kTypical[i]));
            const auto stop = std::chrono::steady_clock::now();
            perCall[i] = std::chrono::duration<double, std::nano>(stop - start).count() / calls;
        }
    }
    std::vector<double> sorted = perCall;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ns"] = (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    state.counters["max_ns"] = sorted.back();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 200 * n));
}
BENCHMARK(BM_TypicalMedian)->Unit(benchmark::kMillisecond);

std::string Repeat(const std::string& s, std::size_t chars) {
    std::string r;
    while (r.size() + s.size() <= chars) r += s;
    return r;
}

std::string Nested(std::size_t chars) {
    const std::size_t k = (chars - 1) / 2;
    return std::string(k, '(') + "1" + std::string(k, ')');
}

std::string Harmonic(std::size_t chars) {
    std::string text = "1/1";
    for (int k = 2;; ++k) {
        const std::string term = "+1/" + std::to_string(k);
        if (text.size() + term.size() > chars) break;
        text += term;
    }
    return text;
}

std::string Literal(std::size_t digits, std::uint64_t seed = 1) {
    std::mt19937_64 rng(seed);
    std::string s(digits, '0');
    for (char& c : s) c = static_cast<char>('0' + rng() % 10);
    s[0] = '7';
    return s;
}

struct Hostile {
    std::string name;
    std::string text;
};

std::vector<Hostile> HostileInputs() {
    std::vector<Hostile> h;
    h.push_back({"9^99999", "9^99999"});
    h.push_back({"9^99999999999999999999", "9^99999999999999999999"});
    h.push_back({"Parens10000Deep", std::string(10000, '(') + "1" + std::string(10000, ')')});
    for (std::size_t chars : {1000u, 10000u}) {
        const std::string n = std::to_string(chars);
        // Fractions of long literals: every operation needs a full Euclid loop on long parts.
        std::string fractions;
        const std::size_t digits = chars / 10;
        for (int k = 0; fractions.size() + digits + 1 <= chars; ++k) {
            if (k) fractions += "/+/-/*"[k % 6];
            fractions += Literal(digits, static_cast<std::uint64_t>(k) + 2);
        }
        h.push_back({"LiteralFractions/" + n, fractions});
        // Cheap steps on a value of some 1,700 digits: every step is a few passes over them.
        h.push_back(
            {"SmallStepsOnLongValue/" + n, Repeat("+1/2-1/2", chars - 13) + "+7^2000/3^3000"});
        h.push_back(
            {"SmallStepsAfterLongValue/" + n, "7^2000/3^3000" + Repeat("+1/2-1/2", chars - 13)});
        h.push_back({"NestedParens/" + n, Nested(chars)});
        h.push_back({"MinusChain/" + n, std::string(chars - 1, '-') + "1"});
        h.push_back({"Literal/" + n, Literal(chars)});
        h.push_back({"Harmonic/" + n, Harmonic(chars)});
        h.push_back({"Product99999/" + n, Repeat("99999*", chars - 1) + "9"});
        h.push_back({"PowerTower/" + n, Repeat("2^", chars - 1) + "2"});
        h.push_back({"PowerSum/" + n, Repeat("7^1000/3^2000+", chars - 1) + "1"});
        // Values near the digit bound whose common divisors need the full Euclid loop.
        h.push_back({"CoprimeProducts/" + n,
                     Repeat("(7^1000/3^2000)*(3^2000/5^1400)*(5^1400/7^1000)*", chars - 1) + "1"});
        h.push_back({"CoprimeSums/" + n, Repeat("7^900/3^1800-7^900/3^1800+", chars - 1) + "1"});
        h.push_back({"Garbage/" + n, Repeat("(1/3-", chars / 2) + Repeat("2)^-2", chars / 2)});
        // Decimals of long digit runs: each one reduced by its power of ten.
        std::string decimals;
        for (int k = 0; decimals.size() + digits + 3 <= chars; ++k) {
            if (k) decimals += "+-*/"[k % 4];
            decimals += "0." + Literal(digits - 2, static_cast<std::uint64_t>(k) + 7);
        }
        h.push_back({"LongDecimals/" + n, decimals});
        h.push_back({"ShortDecimals/" + n, Repeat("0,5+1.25*", chars - 1) + "2"});
        h.push_back({"Separators/" + n, Repeat("1.", chars)});
    }
    // What a student may paste into a field: the costliest texts of one character.
    h.push_back({"Pluses/30000", std::string(30000, '+')});
    h.push_back({"OpenParens/30000", std::string(30000, '(')});
    h.push_back({"Invalid/10000", Repeat("\xD0\xB0", 10000)});
    h.push_back({"Numbers/10000", Repeat("1 ", 10000)});
    return h;
}

// Nanoseconds per call of one typical answer, measured where it is used, so that every hostile
// figure also stands as a ratio within the same run.
double TypicalNanoseconds() {
    const int calls = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < calls; ++k) benchmark::DoNotOptimize(Evaluate("1/6+1/6"));
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(stop - start).count() / calls;
}

void BM_Hostile(benchmark::State& state, const std::string& text) {
    // The heap an evaluation holds at its worst, over what was live before it.
    const long long before = liveBytes.load();
    peakBytes = before;
    benchmark::DoNotOptimize(EvaluateSilently(text));
    const double peakKiB = static_cast<double>(peakBytes.load() - before) / 1024.0;
    const double typical = TypicalNanoseconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(EvaluateSilently(text));
    const auto stop = std::chrono::steady_clock::now();
    const double perCall = std::chrono::duration<double, std::nano>(stop - start).count() /
                           static_cast<double>(state.iterations());
    state.counters["chars"] = static_cast<double>(text.size());
    state.counters["peak_KiB"] = peakKiB;
    state.counters["x_typical"] = perCall / typical;
}

Verylong RandomVerylong(std::size_t digits, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::string s(digits, '0');
    for (char& c : s) c = static_cast<char>('0' + rng() % 10);
    s[0] = static_cast<char>('1' + rng() % 9);
    return Verylong(s);
}

void BM_VerylongMultiply(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const Verylong a = RandomVerylong(n, 1);
    const Verylong b = RandomVerylong(n, 2);
    for (auto _ : state) benchmark::DoNotOptimize(a * b);
}
BENCHMARK(BM_VerylongMultiply)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A dividend of 2n digits by a divisor of n digits: n + 1 quotient digits.
void BM_VerylongDivide(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const Verylong a = RandomVerylong(2 * n, 3);
    const Verylong b = RandomVerylong(n, 4);
    for (auto _ : state) benchmark::DoNotOptimize(a / b);
}
BENCHMARK(BM_VerylongDivide)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Two 1,000-digit operands.
void BM_VerylongDivideEqualLength(benchmark::State& state) {
    const Verylong a = RandomVerylong(1000, 5);
    const Verylong b = RandomVerylong(1000, 6);
    for (auto _ : state) benchmark::DoNotOptimize(a % b);
}
BENCHMARK(BM_VerylongDivideEqualLength)->Unit(benchmark::kMicrosecond);

// A reduction of two coprime 1,000-digit parts: the worst Euclid loop within the bounds.
void BM_RationalReduceCoprime(benchmark::State& state) {
    const Verylong p = Pow(Verylong(7), Verylong(1183));  // 1000 digits
    const Verylong q = Pow(Verylong(3), Verylong(2095));  // 1000 digits
    for (auto _ : state) benchmark::DoNotOptimize(Rational(p, q));
}
BENCHMARK(BM_RationalReduceCoprime)->Unit(benchmark::kMicrosecond);

// The calculator's equals button on what a student may paste into it, the window painted after:
// the time of the whole click against a typical answer's, and the length of the one message.
void BM_CalculatorPaste(benchmark::State& state, const QString& text) {
    TForm3 form;
    form.show();
    auto click = [&form](const QString& t) {
        form.Edit1->setText(t);
        const auto start = std::chrono::steady_clock::now();
        form.Button1->click();
        form.repaint();
        const auto stop = std::chrono::steady_clock::now();
        form.SetHistoryLines({});  // a student's history, not thousands of pastes
        return std::chrono::duration<double, std::milli>(stop - start).count();
    };
    double typical = 0;
    for (int i = 0; i < 50; ++i) typical += click("1/6+1/6") / 50;
    double worst = 0;
    double total = 0;
    for (auto _ : state) {
        const double ms = click(text);
        worst = std::max(worst, ms);
        total += ms;
    }
    state.counters["worst_ms"] = worst;
    state.counters["x_typical"] = total / static_cast<double>(state.iterations()) / typical;
    state.counters["message_chars"] = static_cast<double>(form.Edit2->text().size());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("CalculatorPaste/Pluses30000", BM_CalculatorPaste,
                                 QString(30000, '+'))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CalculatorPaste/OpenParens30000", BM_CalculatorPaste,
                                 QString(30000, '('))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CalculatorPaste/Invalid10000", BM_CalculatorPaste,
                                 QString(10000, QChar(0x0430)))
        ->Unit(benchmark::kMillisecond);
    std::cerr.rdbuf(&nullBuffer);
    SetNoteSink(nullptr);
    for (const char* text : kTypical) {
        benchmark::RegisterBenchmark((std::string("Typical/") + text).c_str(), BM_Typical, text);
        benchmark::RegisterBenchmark((std::string("TypicalGmp/") + text).c_str(), BM_GmpTypical,
                                     text);
    }
    static const std::vector<Hostile> hostile = HostileInputs();
    for (const Hostile& h : hostile) {
        benchmark::RegisterBenchmark(("Hostile/" + h.name).c_str(), BM_Hostile, h.text)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
