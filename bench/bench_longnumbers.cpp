// Long numbers against GMP in the same run: the same work timed on our Verylong and Rational and
// on GMP's mpz_t and mpq_t in turn, round after round, so that the ratio (ours over GMP's, x_gmp)
// is not swayed by the machine's load drifting between them. Both sides are checked to compute
// the same values before anything is timed.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <chrono>
#include <iostream>
#include <random>
#include <streambuf>
#include <string>

#include "ratcalc/ratcalc.h"

namespace {

// The bound messages go to standard error; they are not what is measured here.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
NullBuffer nullBuffer;

std::string RandomDigits(std::size_t digits, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::string s(digits, '0');
    for (char& c : s) c = static_cast<char>('0' + rng() % 10);
    s[0] = static_cast<char>('1' + rng() % 9);
    return s;
}

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Microseconds per call of f over `calls` calls.
template <class F>
double PerCall(F&& f, int calls) {
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < calls; ++k) f();
    const auto stop = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(stop - start).count() / calls;
}

// Both sides in turn within every round; the mean time per call of each and their ratio.
template <class F, class G>
void Against(benchmark::State& state, F&& ours, G&& gmp, int calls) {
    double o = 0;
    double g = 0;
    int rounds = 0;
    for (auto _ : state) {
        o += PerCall(ours, calls);
        g += PerCall(gmp, calls);
        ++rounds;
    }
    state.counters["ours_us"] = o / rounds;
    state.counters["gmp_us"] = g / rounds;
    state.counters["x_gmp"] = o / g;
}

struct Mpz {
    Mpz() { mpz_init(v); }
    explicit Mpz(const std::string& text) { mpz_init_set_str(v, text.c_str(), 10); }
    ~Mpz() { mpz_clear(v); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    std::string Text() const {
        char* s = mpz_get_str(nullptr, 10, v);
        std::string r(s);
        void (*release)(void*, std::size_t) = nullptr;
        mp_get_memory_functions(nullptr, nullptr, &release);
        release(s, r.size() + 1);
        return r;
    }
    mpz_t v;
};

struct Mpq {
    Mpq() { mpq_init(v); }
    ~Mpq() { mpq_clear(v); }
    Mpq(const Mpq&) = delete;
    Mpq& operator=(const Mpq&) = delete;
    std::string Text() {
        Mpz n;
        Mpz d;
        mpq_get_num(n.v, v);
        mpq_get_den(d.v, v);
        return n.Text() + "/" + d.Text();
    }
    mpq_t v;
};

// --- a fraction of two 500-digit parts, read from its text and reduced ---------------------------

void ReadReduce(benchmark::State& state, const std::string& p, const std::string& q) {
    Mpq check;
    mpz_set_str(mpq_numref(check.v), p.c_str(), 10);
    mpz_set_str(mpq_denref(check.v), q.c_str(), 10);
    mpq_canonicalize(check.v);
    if (ToString(Rational(Verylong(p), Verylong(q))) != check.Text()) {
        state.SkipWithError("the reduced fractions differ");
        return;
    }
    Mpq g;
    Against(
        state,
        [&] {
            const Rational r{Verylong(p), Verylong(q)};
            benchmark::DoNotOptimize(r.IsInteger());
        },
        [&] {
            mpz_set_str(mpq_numref(g.v), p.c_str(), 10);
            mpz_set_str(mpq_denref(g.v), q.c_str(), 10);
            mpq_canonicalize(g.v);
            benchmark::DoNotOptimize(mpz_sgn(mpq_numref(g.v)));
        },
        200);
}

void BM_ReadReduce500Coprime(benchmark::State& state) {
    ReadReduce(state, RandomDigits(500, 1), RandomDigits(500, 2));
}
BENCHMARK(BM_ReadReduce500Coprime)->Unit(benchmark::kMillisecond);

// Parts of 500 digits (300 of their own times 200 in common).
void BM_ReadReduce500CommonFactor(benchmark::State& state) {
    const Verylong f(RandomDigits(200, 3));
    const std::string p = ToString(Verylong(RandomDigits(300, 4)) * f);
    const std::string q = ToString(Verylong(RandomDigits(300, 5)) * f);
    ReadReduce(state, p, q);
    state.counters["digits"] = static_cast<double>(p.size());
}
BENCHMARK(BM_ReadReduce500CommonFactor)->Unit(benchmark::kMillisecond);

// --- texts through the evaluator, and the same operations on GMP's fractions ---------------------

// term^count/base^power summed `terms` times, plus 1, on GMP: the operations the evaluator does
// for the text, without its parsing.
void GmpPowerSum(Mpq& sum, unsigned long a, unsigned long m, unsigned long b, unsigned long n,
                 int terms) {
    Mpq term;
    mpq_set_ui(sum.v, 0, 1);
    for (int k = 0; k < terms; ++k) {
        mpz_ui_pow_ui(mpq_numref(term.v), a, m);
        mpz_ui_pow_ui(mpq_denref(term.v), b, n);
        mpq_canonicalize(term.v);
        mpq_add(sum.v, sum.v, term.v);
    }
    mpq_set_ui(term.v, 1, 1);
    mpq_add(sum.v, sum.v, term.v);
}

// The sum of 72 terms 7^1000/3^2000 (71 of them and 1), some 1,000 characters.
void BM_PowerSum72(benchmark::State& state) {
    const std::string text = Repeat("7^1000/3^2000+", 71) + "1";
    const EvalResult r = EvaluateWithNotes(text);
    Mpq check;
    GmpPowerSum(check, 7, 1000, 3, 2000, 71);
    if (!r.Notes.empty() || ToString(r.Value) != check.Text()) {
        state.SkipWithError("the sum is cut or differs from GMP's");
        return;
    }
    Mpq g;
    Against(
        state, [&] { benchmark::DoNotOptimize(EvaluateWithNotes(text).Notes.size()); },
        [&] {
            GmpPowerSum(g, 7, 1000, 3, 2000, 71);
            benchmark::DoNotOptimize(mpz_sgn(mpq_numref(g.v)));
        },
        3);
    state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PowerSum72)->Unit(benchmark::kMillisecond);

// A fraction of two n-digit parts with an n/2-digit common factor, as the evaluator takes a
// typed one: both parts read from their decimal text, the fraction reduced and printed back in
// decimal (past the evaluator's bound on digits too, so on Verylong and Rational directly). GMP:
// the two parts read, canonicalised and printed. The parts are made by GMP, the factor known.
void BM_ReadReducePrint(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Mpz a(RandomDigits(n / 2, 31)), b(RandomDigits(n / 2, 32)), c(RandomDigits(n - n / 2, 33));
    mpz_mul(a.v, a.v, c.v);
    mpz_mul(b.v, b.v, c.v);
    const std::string p = a.Text(), q = b.Text();
    Mpq check;
    mpz_set(mpq_numref(check.v), a.v);
    mpz_set(mpq_denref(check.v), b.v);
    mpq_canonicalize(check.v);
    const auto ours = [&] { return ToString(Rational(Verylong(p), Verylong(q))); };
    if (ours() != check.Text()) {
        state.SkipWithError("the reduced fractions differ");
        return;
    }
    Mpq g;
    Against(
        state, [&] { benchmark::DoNotOptimize(ours().size()); },
        [&] {
            mpz_set_str(mpq_numref(g.v), p.c_str(), 10);
            mpz_set_str(mpq_denref(g.v), q.c_str(), 10);
            mpq_canonicalize(g.v);
            benchmark::DoNotOptimize(g.Text().size());
        },
        20);
    state.counters["digits"] = static_cast<double>(p.size());
}
BENCHMARK(BM_ReadReducePrint)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

// A keystroke in a field that holds a huge value: the whole text evaluated again and its double
// shown, as the answer fields do. GMP: the same powers, quotient and sum, and its double.
void BM_KeystrokeOnHugeValue(benchmark::State& state) {
    const std::string text = "7^2000/3^3000+1/7";
    auto gmp = [](Mpq& v) {
        Mpq seventh;
        mpz_ui_pow_ui(mpq_numref(v.v), 7, 2000);
        mpz_ui_pow_ui(mpq_denref(v.v), 3, 3000);
        mpq_canonicalize(v.v);
        mpq_set_ui(seventh.v, 1, 7);
        mpq_add(v.v, v.v, seventh.v);
        return mpq_get_d(v.v);
    };
    Mpq check;
    gmp(check);
    const EvalResult r = EvaluateWithNotes(text);
    if (!r.Notes.empty() || ToString(r.Value) != check.Text()) {
        state.SkipWithError("the value differs from GMP's");
        return;
    }
    Mpq g;
    Against(
        state, [&] { benchmark::DoNotOptimize(ToDouble(EvaluateWithNotes(text).Value)); },
        [&] { benchmark::DoNotOptimize(gmp(g)); }, 20);
}
BENCHMARK(BM_KeystrokeOnHugeValue)->Unit(benchmark::kMillisecond);

// The dearest keystroke there is: a text that runs into the work bound, against GMP's time for
// the 72-term sum in the same run (x_gmp_sum72), and in milliseconds.
void BM_KeystrokeAtTheWorkBound(benchmark::State& state) {
    const std::string text = Repeat("7^1000/3^2000+", 700) + "1";
    const EvalResult r = EvaluateWithNotes(text);
    if (r.Notes.size() != 1 || r.Notes[0] != EvalMsgTooComplex) {
        state.SkipWithError("the text is not cut by the work bound");
        return;
    }
    Mpq g;
    double o = 0;
    double s = 0;
    int rounds = 0;
    for (auto _ : state) {
        o += PerCall([&] { benchmark::DoNotOptimize(EvaluateWithNotes(text).Notes.size()); }, 3);
        s += PerCall([&] { GmpPowerSum(g, 7, 1000, 3, 2000, 71); }, 3);
        ++rounds;
    }
    state.counters["ours_ms"] = o / rounds / 1000;
    state.counters["x_gmp_sum72"] = o / s;
}
BENCHMARK(BM_KeystrokeAtTheWorkBound)->Unit(benchmark::kMillisecond);

// --- the integer operations by size, for the thresholds ------------------------------------------

void BM_Multiply(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::string as = RandomDigits(n, 11);
    const std::string bs = RandomDigits(n, 12);
    const Verylong a(as);
    const Verylong b(bs);
    const Mpz ga(as);
    const Mpz gb(bs);
    Mpz gr;
    mpz_mul(gr.v, ga.v, gb.v);
    if (ToString(a * b) != gr.Text()) {
        state.SkipWithError("the products differ");
        return;
    }
    Against(
        state, [&] { benchmark::DoNotOptimize(a * b); },
        [&] {
            mpz_mul(gr.v, ga.v, gb.v);
            benchmark::DoNotOptimize(mpz_sgn(gr.v));
        },
        100);
}
BENCHMARK(BM_Multiply)
    ->Arg(200)
    ->Arg(400)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// The square of one value, which takes each cross product once.
void BM_Square(benchmark::State& state) {
    const std::string as = RandomDigits(static_cast<std::size_t>(state.range(0)), 19);
    const Verylong a(as);
    const Mpz ga(as);
    Mpz gr;
    mpz_mul(gr.v, ga.v, ga.v);
    if (ToString(a * a) != gr.Text()) {
        state.SkipWithError("the squares differ");
        return;
    }
    Against(
        state, [&] { benchmark::DoNotOptimize(a * a); },
        [&] {
            mpz_mul(gr.v, ga.v, ga.v);
            benchmark::DoNotOptimize(mpz_sgn(gr.v));
        },
        100);
}
BENCHMARK(BM_Square)->Arg(300)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// A dividend of 2n digits by a divisor of n digits.
void BM_Divide(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::string as = RandomDigits(2 * n, 13);
    const std::string bs = RandomDigits(n, 14);
    const Verylong a(as);
    const Verylong b(bs);
    const Mpz ga(as);
    const Mpz gb(bs);
    Mpz gq;
    mpz_tdiv_q(gq.v, ga.v, gb.v);
    if (ToString(a / b) != gq.Text()) {
        state.SkipWithError("the quotients differ");
        return;
    }
    Against(
        state, [&] { benchmark::DoNotOptimize(a / b); },
        [&] {
            mpz_tdiv_q(gq.v, ga.v, gb.v);
            benchmark::DoNotOptimize(mpz_sgn(gq.v));
        },
        100);
}
BENCHMARK(BM_Divide)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// Two coprime n-digit numbers: the full length of the common divisor's loop.
void BM_Gcd(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const std::string as = RandomDigits(n, 15);
    const std::string bs = RandomDigits(n, 16);
    const Verylong a(as);
    const Verylong b(bs);
    const Mpz ga(as);
    const Mpz gb(bs);
    Mpz gg;
    mpz_gcd(gg.v, ga.v, gb.v);
    if (ToString(Gcd(a, b)) != gg.Text()) {
        state.SkipWithError("the common divisors differ");
        return;
    }
    Against(
        state, [&] { benchmark::DoNotOptimize(Gcd(a, b)); },
        [&] {
            mpz_gcd(gg.v, ga.v, gb.v);
            benchmark::DoNotOptimize(mpz_sgn(gg.v));
        },
        50);
}
BENCHMARK(BM_Gcd)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// Decimal text to the number and back.
void BM_FromText(benchmark::State& state) {
    const std::string s = RandomDigits(static_cast<std::size_t>(state.range(0)), 17);
    Mpz g;
    Against(
        state, [&] { benchmark::DoNotOptimize(Verylong(s).IsZero()); },
        [&] {
            mpz_set_str(g.v, s.c_str(), 10);
            benchmark::DoNotOptimize(mpz_sgn(g.v));
        },
        50);
}
BENCHMARK(BM_FromText)->Arg(500)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ToText(benchmark::State& state) {
    const std::string s = RandomDigits(static_cast<std::size_t>(state.range(0)), 18);
    const Verylong v(s);
    const Mpz g(s);
    if (ToString(v) != s) {
        state.SkipWithError("the text does not come back");
        return;
    }
    Against(
        state, [&] { benchmark::DoNotOptimize(ToString(v).size()); },
        [&] { benchmark::DoNotOptimize(g.Text().size()); }, 50);
}
BENCHMARK(BM_ToText)->Arg(500)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::cerr.rdbuf(&nullBuffer);
    SetNoteSink(nullptr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
