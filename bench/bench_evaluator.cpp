// The evaluator runs on every keystroke in an answer field: typical answers must cost a few
// microseconds, and no text (up to 10,000 characters) may cost more than a blink.
#include <benchmark/benchmark.h>
#include <malloc.h>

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

void BM_Typical(benchmark::State& state, const char* text) {
    for (auto _ : state) benchmark::DoNotOptimize(Evaluate(text));
}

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
    }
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
    benchmark::DoNotOptimize(Evaluate(text.c_str()));
    const double peakKiB = static_cast<double>(peakBytes.load() - before) / 1024.0;
    const double typical = TypicalNanoseconds();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(Evaluate(text.c_str()));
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

}  // namespace

int main(int argc, char** argv) {
    std::cerr.rdbuf(&nullBuffer);
    SetNoteSink(nullptr);
    for (const char* text : kTypical) {
        benchmark::RegisterBenchmark((std::string("Typical/") + text).c_str(), BM_Typical, text);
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
