#include "model/simulation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "model/random.h"
#include "model/simblocks.h"
#include "model/threadpool.h"

// The trials are computed block by block, many at a time, yet give exactly what drawing one number
// after another gives. Two facts make that possible:
//
// - The generator's step x -> 22695477 x + 1 (mod 2^32) is affine, and so is any number k of
//   steps: x -> A_k x + C_k. Composing the step with itself by repeated squaring gives A_k and
//   C_k in about log2(k) compositions, so the state at any draw of a run is known without
//   walking to it. A block of trials starts where the one-by-one loop would be when it got there,
//   and within a block, stream j of L starts at its own first draw and strides L trials at a
//   time. The streams have no dependency on each other, which lets the compiler put them side
//   by side in vector registers.
//
// - Every test of a draw against a real threshold has the form "draw < t" or "draw / 32767 < p",
//   and both hold for a prefix 0, 1, ..., T - 1 of the draws and fail for the rest (rounding keeps
//   the order of the quotients, and a NaN threshold fails every draw). So each test becomes one
//   integer comparison draw < T, with T found once per run by asking the real test itself: the
//   first draw it fails, or 32768 if it fails none. That is exact for every draw, whatever the
//   rounding of the threshold, including 0 / 0 for an event that never occurs.

namespace {

// The largest value a draw takes, and its square.
constexpr double kScale = 32767;
constexpr double kScaleSquared = 1073676289;

constexpr std::uint32_t kMultiplier = 22695477u;
constexpr std::uint32_t kIncrement = 1u;

// x -> A x + C (mod 2^32): a number of generator steps.
struct Steps {
    std::uint32_t A = 1;
    std::uint32_t C = 0;
    constexpr std::uint32_t operator()(std::uint32_t x) const { return A * x + C; }
};

// These steps, then `later`. (Powers of one map commute, but the order is kept honest.)
constexpr Steps Then(Steps first, Steps later) {
    return {later.A * first.A, later.A * first.C + later.C};
}

// k steps of the generator. The period is 2^32, so k is only needed modulo 2^32, and a product of
// counts that wraps around 2^64 stays right.
constexpr Steps StepsOf(std::uint64_t k) {
    Steps result;
    Steps power{kMultiplier, kIncrement};
    for (; k != 0; k >>= 1) {
        if (k & 1) result = Then(result, power);
        power = Then(power, power);
    }
    return result;
}

static_assert(StepsOf(1)(1) == 22695478u);
static_assert(StepsOf(3)(7) == StepsOf(1)(StepsOf(1)(StepsOf(1)(7))));

inline std::uint32_t DrawOf(std::uint32_t state) {
    return (state >> 16) & 0x7FFFu;
}

// The block loops do not keep the state itself but u = 2 state + 2^31 (mod 2^32), the state
// shifted up one bit with its top bit flipped. The draw, bits 16..30 of the state, is then the
// top 15 bits of u, offset by 2^14, so that read as a signed number u orders the draws:
// draw < below exactly when u < (below - 16384) * 2^17, one signed comparison with nothing to
// mask first. u follows the generator's recurrence with the increment doubled: from
// state' = a state + c, u' = 2 a state + 2 c + 2^31 = a (u - 2^31) + 2 c + 2^31 = a u + 2 c,
// since a is odd and 2^31 a = 2^31 (mod 2^32). The state's top bit is lost in u, but no draw
// depends on it, and the state a block leaves is worked out from the run's start anyway.
inline std::uint32_t Shifted(std::uint32_t state) {
    return (state << 1) ^ 0x80000000u;
}

// The u-steps that go with generator steps: the same multiplier, twice the increment.
constexpr Steps ShiftedSteps(Steps k) {
    return {k.A, 2 * k.C};
}

// The signed bound that u stays below exactly when the draw is below `below` (0..32768). For
// 32768, every draw, the bound would be 2^31; 2^31 - 1 does as well, since u is always even.
inline std::int32_t ShiftedLimit(std::uint32_t below) {
    if (below >= 32768) return 0x7FFFFFFF;
    return static_cast<std::int32_t>((below << 17) - 0x80000000u);
}

constexpr int kFrequencyLanes = simblocks::kFrequencyLanes;
constexpr int kPairLanes = simblocks::kPairLanes;

// Eight lanes of 32 bits: one vector register of AVX2, two of SSE2. With GCC and clang the
// compiler's own vector types, so that the loops below are written once for every target and
// every lane's state and counter stays in a register through a block; elsewhere plain arrays.
constexpr int kWidth = 8;
#if defined(__GNUC__)
// Such a vector is passed by value differently with and without AVX, so the helpers below take
// and give them by reference only (all of them are inlined into the loops anyway).
typedef std::uint32_t Lanes __attribute__((vector_size(4 * kWidth)));
typedef std::int32_t SignedLanes __attribute__((vector_size(4 * kWidth)));
inline void Broadcast(Lanes& r, std::uint32_t x) {
    r = Lanes{} + x;
}
// 0 or all ones (-1) in each lane: whether u < limit as signed numbers.
#define PROBLAB_BELOW(u, limit) \
    reinterpret_cast<Lanes>(reinterpret_cast<SignedLanes>(limit) > reinterpret_cast<SignedLanes>(u))
#else
struct Lanes {
    std::uint32_t v[kWidth];
    std::uint32_t& operator[](int i) { return v[i]; }
    std::uint32_t operator[](int i) const { return v[i]; }
};
inline void Broadcast(Lanes& r, std::uint32_t x) {
    for (int i = 0; i < kWidth; ++i) r[i] = x;
}
#define PROBLAB_LANEWISE(op)                                  \
    inline Lanes operator op(Lanes a, Lanes b) {              \
        for (int i = 0; i < kWidth; ++i) a[i] = a[i] op b[i]; \
        return a;                                             \
    }                                                         \
    inline Lanes& operator op##=(Lanes& a, Lanes b) {         \
        return a = a op b;                                    \
    }
PROBLAB_LANEWISE(+)
PROBLAB_LANEWISE(-)
PROBLAB_LANEWISE(*)
PROBLAB_LANEWISE(&)
#undef PROBLAB_LANEWISE
inline Lanes Below(Lanes u, Lanes limit) {
    Lanes r;
    for (int i = 0; i < kWidth; ++i)
        r[i] = static_cast<std::int32_t>(u[i]) < static_cast<std::int32_t>(limit[i]) ? ~0u : 0u;
    return r;
}
#define PROBLAB_BELOW(u, limit) Below(u, limit)
#endif

inline std::int64_t SumOf(const Lanes& x) {
    std::int64_t sum = 0;
    for (int i = 0; i < kWidth; ++i) sum += x[i];
    return sum;
}

// The streams' first states, as the steps from the block's start: `offset + stride * j` for
// stream j.
template <int Count>
struct LaneStarts {
    std::array<std::uint32_t, Count> A;
    std::array<std::uint32_t, Count> C;
};

template <int Count>
constexpr LaneStarts<Count> MakeLaneStarts(int offset, int stride) {
    LaneStarts<Count> s{};
    for (int j = 0; j < Count; ++j) {
        const Steps k = ShiftedSteps(StepsOf(static_cast<std::uint64_t>(offset + stride * j)));
        s.A[j] = k.A;
        s.C[j] = k.C;
    }
    return s;
}

// Trial j of a frequency block takes draw j, made by step j + 1; a pair's trial j takes draws
// 2j and 2j + 1, made by steps 2j + 1 and 2j + 2. These act on u, not on the state.
constexpr auto kFrequencyStarts = MakeLaneStarts<kFrequencyLanes>(1, 1);
constexpr auto kFirstDrawStarts = MakeLaneStarts<kPairLanes>(1, 2);
constexpr auto kSecondDrawStarts = MakeLaneStarts<kPairLanes>(2, 2);
// From one trial of a stream to its next: as many trials on as there are streams.
constexpr Steps kFrequencyStride = ShiftedSteps(StepsOf(kFrequencyLanes));
constexpr Steps kPairStride = ShiftedSteps(StepsOf(2 * kPairLanes));
static_assert(kFrequencyLanes % (2 * kWidth) == 0 && kPairLanes % kWidth == 0);
// A lane's counters count at most one trial in a block's rounds.
// A pair's counter takes two lanes' trials.
static_assert(2 * simblocks::kBlockTrials / kPairLanes < (std::int64_t{1} << 31));
// A frequency counter takes four lanes' trials.
static_assert(4 * simblocks::kBlockTrials / kFrequencyLanes < (std::int64_t{1} << 31));

// Stream k of `lanes` from u0, the u of the block's start.
template <int Count>
inline void StartLanes(Lanes& r, const LaneStarts<Count>& starts, int first, std::uint32_t u0) {
    for (int i = 0; i < kWidth; ++i) r[i] = starts.A[first + i] * u0 + starts.C[first + i];
}

// The draws 0..32767 for which `occurs` holds, given that they are a prefix: the first one it
// fails, or 32768.
template <class Occurs>
std::uint32_t DrawsBelow(Occurs occurs) {
    int low = 0, high = 32768;  // the answer lies in [low, high]
    while (low < high) {
        const int mid = (low + high) / 2;
        if (occurs(mid)) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return static_cast<std::uint32_t>(low);
}

// The block loops are inlined into each of their builds below.
#if defined(__GNUC__)
#define PROBLAB_INLINE_LOOP inline __attribute__((always_inline))
#else
#define PROBLAB_INLINE_LOOP inline
#endif

// Trials with an occurrence among `trials` one-draw trials from `start`; below = the draws for
// which the event occurs. At most kBlockTrials trials, so no stream's counter overflows.
//
// Per eight trials a round does a multiply and an add for the next u, a compare, and an add or
// a subtract that counts: the arithmetic's own minimum. Enough
// vectors that the multiply's latency never holds a round up, and each vector a name of its own,
// so that the compiler keeps every one of them in a register for the whole block.
PROBLAB_INLINE_LOOP std::int64_t FrequencyLoop(std::uint32_t start, std::int64_t trials,
                                               std::uint32_t below) {
    static_assert(kFrequencyLanes == 8 * kWidth, "the round below is written for eight vectors");
    Lanes limit, a, c;
    Broadcast(limit, static_cast<std::uint32_t>(ShiftedLimit(below)));
    Broadcast(a, kFrequencyStride.A);
    Broadcast(c, kFrequencyStride.C);
    const std::uint32_t u0 = Shifted(start);
    Lanes u0v, u1v, u2v, u3v, u4v, u5v, u6v, u7v;
    StartLanes(u0v, kFrequencyStarts, 0 * kWidth, u0);
    StartLanes(u1v, kFrequencyStarts, 1 * kWidth, u0);
    StartLanes(u2v, kFrequencyStarts, 2 * kWidth, u0);
    StartLanes(u3v, kFrequencyStarts, 3 * kWidth, u0);
    StartLanes(u4v, kFrequencyStarts, 4 * kWidth, u0);
    StartLanes(u5v, kFrequencyStarts, 5 * kWidth, u0);
    StartLanes(u6v, kFrequencyStarts, 6 * kWidth, u0);
    StartLanes(u7v, kFrequencyStarts, 7 * kWidth, u0);
    // Each counter subtracts the sum of four masks, -1 for each hit: two counters leave
    // registers enough for every state and constant.
    Lanes h0;
    Broadcast(h0, 0);
    Lanes h1 = h0;
    const std::int64_t rounds = trials / kFrequencyLanes;
    for (std::int64_t m = 0; m < rounds; ++m) {
        h0 -= (PROBLAB_BELOW(u0v, limit) + PROBLAB_BELOW(u1v, limit)) +
              (PROBLAB_BELOW(u2v, limit) + PROBLAB_BELOW(u3v, limit));
        h1 -= (PROBLAB_BELOW(u4v, limit) + PROBLAB_BELOW(u5v, limit)) +
              (PROBLAB_BELOW(u6v, limit) + PROBLAB_BELOW(u7v, limit));
        u0v = a * u0v + c;
        u1v = a * u1v + c;
        u2v = a * u2v + c;
        u3v = a * u3v + c;
        u4v = a * u4v + c;
        u5v = a * u5v + c;
        u6v = a * u6v + c;
        u7v = a * u7v + c;
    }
    std::int64_t count = SumOf(h0) + SumOf(h1);
    // The trials after the last whole round, one by one.
    std::uint32_t state = StepsOf(static_cast<std::uint64_t>(rounds) * kFrequencyLanes)(start);
    for (std::int64_t k = rounds * kFrequencyLanes; k < trials; ++k) {
        state = kMultiplier * state + kIncrement;
        count += DrawOf(state) < below;
    }
    return count;
}

// The draws for which X occurs, and for which Y occurs after X and after no X.
struct PairBelow {
    std::uint32_t X;
    std::uint32_t YGivenX;
    std::uint32_t YGivenNotX;
};

// A pair's streams: two vectors of eight, each with its first and second draw. The counters are
// shared by the two vectors, which leaves registers enough for every state and threshold.
struct PairLanes {
    Lanes first0, second0, first1, second1;
    Lanes withX, withY, withBoth;
};

// The second draw's threshold after each first draw, from the mask of X.
#if defined(__GNUC__)
// A choice by the sign of each lane, which a vector blend does in one operation where there is
// one (AVX2) and the compiler makes of masks elsewhere.
struct BlendedThreshold {
    Lanes yGivenX, yGivenNotX;
    BlendedThreshold(std::int32_t afterX, std::int32_t afterNotX) {
        Broadcast(yGivenX, static_cast<std::uint32_t>(afterX));
        Broadcast(yGivenNotX, static_cast<std::uint32_t>(afterNotX));
    }
    PROBLAB_INLINE_LOOP void operator()(Lanes& out, const Lanes& x) const {
        out = reinterpret_cast<SignedLanes>(x) < 0 ? yGivenX : yGivenNotX;
    }
};
#endif

// The threshold after X less the one after no X, picked out by the mask and added: two
// operations of any instruction set (modulo 2^32, the sum wraps back to the threshold after X).
struct AddedThreshold {
    Lanes toYGivenX, yGivenNotX;
    AddedThreshold(std::int32_t afterX, std::int32_t afterNotX) {
        Broadcast(toYGivenX,
                  static_cast<std::uint32_t>(afterX) - static_cast<std::uint32_t>(afterNotX));
        Broadcast(yGivenNotX, static_cast<std::uint32_t>(afterNotX));
    }
    PROBLAB_INLINE_LOOP void operator()(Lanes& out, const Lanes& x) const {
        out = yGivenNotX + (x & toYGivenX);
    }
};

template <class Threshold>
PROBLAB_INLINE_LOOP void PairRound(PairLanes& p, const Lanes& limitX, const Threshold& threshold,
                                   const Lanes& a, const Lanes& c) {
    const Lanes x0 = PROBLAB_BELOW(p.first0, limitX);
    const Lanes x1 = PROBLAB_BELOW(p.first1, limitX);
    Lanes limitY0, limitY1;
    threshold(limitY0, x0);
    threshold(limitY1, x1);
    const Lanes y0 = PROBLAB_BELOW(p.second0, limitY0);
    const Lanes y1 = PROBLAB_BELOW(p.second1, limitY1);
    p.withX -= x0 + x1;
    p.withY -= y0 + y1;
    p.withBoth -= (x0 & y0) + (x1 & y1);
    p.first0 = a * p.first0 + c;
    p.second0 = a * p.second0 + c;
    p.first1 = a * p.first1 + c;
    p.second1 = a * p.second1 + c;
}

template <class Threshold = AddedThreshold>
PROBLAB_INLINE_LOOP PairCounts PairLoop(std::uint32_t start, std::int64_t trials, PairBelow below) {
    static_assert(kPairLanes == 2 * kWidth, "the round below is written for two vectors");
    Lanes limitX, a, c;
    Broadcast(limitX, static_cast<std::uint32_t>(ShiftedLimit(below.X)));
    const Threshold threshold(ShiftedLimit(below.YGivenX), ShiftedLimit(below.YGivenNotX));
    Broadcast(a, kPairStride.A);
    Broadcast(c, kPairStride.C);
    const std::uint32_t u0 = Shifted(start);
    PairLanes p;
    StartLanes(p.first0, kFirstDrawStarts, 0, u0);
    StartLanes(p.second0, kSecondDrawStarts, 0, u0);
    StartLanes(p.first1, kFirstDrawStarts, kWidth, u0);
    StartLanes(p.second1, kSecondDrawStarts, kWidth, u0);
    Broadcast(p.withX, 0);
    p.withY = p.withBoth = p.withX;
    const std::int64_t rounds = trials / kPairLanes;
    for (std::int64_t m = 0; m < rounds; ++m) PairRound(p, limitX, threshold, a, c);
    PairCounts counts;
    counts.X = SumOf(p.withX);
    counts.Y = SumOf(p.withY);
    counts.XY = SumOf(p.withBoth);
    std::uint32_t state = StepsOf(2 * static_cast<std::uint64_t>(rounds) * kPairLanes)(start);
    for (std::int64_t k = rounds * kPairLanes; k < trials; ++k) {
        state = kMultiplier * state + kIncrement;
        const bool x = DrawOf(state) < below.X;
        state = kMultiplier * state + kIncrement;
        const bool y = DrawOf(state) < (x ? below.YGivenX : below.YGivenNotX);
        counts.X += x;
        counts.Y += y;
        counts.XY += x && y;
    }
    return counts;
}

// The loops are built twice on x86-64, for AVX2 and for the baseline, and the processor's
// features pick one at run time: a program built for every x86-64 still gets the wide registers.
// (A choice by the loader instead would run before the sanitizers are set up.)
#if defined(__x86_64__) && defined(__GNUC__)
#define PROBLAB_WIDE_LOOPS 1

__attribute__((target("avx2"))) std::int64_t FrequencyLoopAvx2(std::uint32_t start,
                                                               std::int64_t trials,
                                                               std::uint32_t below) {
    return FrequencyLoop(start, trials, below);
}

__attribute__((target("avx2"))) PairCounts PairLoopAvx2(std::uint32_t start, std::int64_t trials,
                                                        PairBelow below) {
    return PairLoop<BlendedThreshold>(start, trials, below);
}

bool wideLoops = true;

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && wideLoops;
}
#endif

std::int64_t FrequencyBlock(std::uint32_t start, std::int64_t trials, std::uint32_t below) {
#ifdef PROBLAB_WIDE_LOOPS
    if (HasAvx2()) return FrequencyLoopAvx2(start, trials, below);
#endif
    return FrequencyLoop(start, trials, below);
}

PairCounts PairBlock(std::uint32_t start, std::int64_t trials, PairBelow below) {
#ifdef PROBLAB_WIDE_LOOPS
    if (HasAvx2()) return PairLoopAvx2(start, trials, below);
#endif
    return PairLoop(start, trials, below);
}

// The counts of a run as its blocks come in from several threads.
struct FrequencyTotal {
    std::atomic<std::int64_t> Hits{0};
    void Add(std::int64_t part) { Hits.fetch_add(part, std::memory_order_relaxed); }
    std::int64_t Get() const { return Hits.load(std::memory_order_relaxed); }
};

struct PairTotal {
    std::atomic<std::int64_t> X{0}, Y{0}, XY{0};
    void Add(const PairCounts& part) {
        X.fetch_add(part.X, std::memory_order_relaxed);
        Y.fetch_add(part.Y, std::memory_order_relaxed);
        XY.fetch_add(part.XY, std::memory_order_relaxed);
    }
    PairCounts Get() const {
        return {X.load(std::memory_order_relaxed), Y.load(std::memory_order_relaxed),
                XY.load(std::memory_order_relaxed)};
    }
};

ThreadPool& Pool() {
    // Started on first use and joined when the program ends.
    static ThreadPool pool;
    return pool;
}

// `trials` trials of `drawsPerTrial` draws each from `state`, cut into blocks of kBlockTrials;
// block(start, n) counts the n trials of a block that starts at generator state `start`. The
// blocks go to the pool, or all to this thread for a short run. `state` ends where the
// one-by-one loop would leave it.
template <class Total, class Block>
auto RunTrials(std::int64_t trials, int drawsPerTrial, std::uint32_t& state, Block block) {
    // The pool's end of a job orders every block's additions before the totals are read.
    Total total;
    if (trials < 1) return total.Get();
    using simblocks::kBlockTrials;
    const std::uint32_t start = state;
    const auto blockOf = [&](std::int64_t index) {
        const std::int64_t first = index * kBlockTrials;
        const std::uint64_t draws = static_cast<std::uint64_t>(first) * drawsPerTrial;
        return block(StepsOf(draws)(start), std::min(kBlockTrials, trials - first));
    };
    const std::int64_t blocks = (trials - 1) / kBlockTrials + 1;
    ThreadPool& pool = Pool();
    if (trials * drawsPerTrial <= simblocks::kCutoverDraws || blocks == 1 || pool.Threads() == 1) {
        for (std::int64_t i = 0; i < blocks; ++i) total.Add(blockOf(i));
    } else {
        pool.Run(static_cast<std::size_t>(blocks),
                 [&](std::size_t i) { total.Add(blockOf(static_cast<std::int64_t>(i))); });
    }
    state = StepsOf(static_cast<std::uint64_t>(trials) * drawsPerTrial)(start);
    return total.Get();
}

}  // namespace

void simblocks::UseWideLoops(bool wide) {
#ifdef PROBLAB_WIDE_LOOPS
    wideLoops = wide;
#else
    (void)wide;
#endif
}

void SetSimulationThreads(unsigned threads) {
    Pool().SetThreads(threads);
}

unsigned SimulationThreads() {
    return Pool().Threads();
}

namespace {

// The draws below which a trial counts for `letter`: a trial counts when
// its draw r has r * (1 / 32767) < p.
std::uint32_t FrequencyBelow(const TExperiment& e, char letter) {
    const double p = Prob(e, letter);
    constexpr double kReciprocal = 1 / kScale;
    return DrawsBelow([&](int r) { return r * kReciprocal < p; });
}

PairBelow PairThresholds(const TExperiment& e, char first, char second) {
    const double pX = Prob(e, first);
    const double pY = Prob(e, second);
    const double pXY = Prob(e, first, second);
    const double tX = pX * kScale;
    const double tY = pY * kScale;
    // 32767 times the probability of Y given X, and given not X. Should X have probability 1,
    // "not X" is left with the single draw 32767 and no conditional law: Y then keeps its own
    // probability instead of a threshold of 0 / 0. (For X of probability 0 the first threshold
    // is 0 / 0, a NaN that no draw is below; no trial has X then anyway.)
    const double tYGivenX = pXY * kScaleSquared / tX;
    const double tYGivenNotX = tX < kScale ? (tY - pXY * kScale) * kScale / (kScale - tX) : tY;
    return PairBelow{DrawsBelow([&](int r) { return r < tX; }),
                     DrawsBelow([&](int r) { return r < tYGivenX; }),
                     DrawsBelow([&](int r) { return r < tYGivenNotX; })};
}

// Of `trials` trials, `count` counted by a test that `below` of the 32768
// draws pass. None can count when no draw passes, all must when every draw
// does; otherwise a count is refused only when its odds are below
// e^-kImplausible (Chernoff's bound n D(k/n || q) on the binomial's tail),
// which no run of the generator comes near.
constexpr double kImplausible = 40;

bool CountPlausible(std::uint32_t below, std::int64_t trials, std::int64_t count) {
    if (count < 0 || count > trials) return false;
    if (below == 0) return count == 0;
    if (below >= 32768) return count == trials;
    if (trials == 0) return true;
    const double q = double(below) / 32768;
    const double n = double(trials);
    const double a = double(count) / n;
    const auto term = [](double x, double y) { return x > 0 ? x * std::log(x / y) : 0.0; };
    const double divergence = term(a, q) + term(1 - a, 1 - q);
    return n * divergence <= kImplausible;
}

}  // namespace

bool FrequencyCountPlausible(const TExperiment& e, char letter, std::int64_t trials,
                             std::int64_t count) {
    return trials >= 0 && CountPlausible(FrequencyBelow(e, letter), trials, count);
}

bool PairCountsPlausible(const TExperiment& e, char first, char second, std::int64_t trials,
                         const PairCounts& c) {
    if (trials < 0 || c.XY < 0 || c.XY > c.X || c.XY > c.Y) return false;
    const PairBelow below = PairThresholds(e, first, second);
    // X by the first draw; Y by the second, under the law given X or not X.
    return CountPlausible(below.X, trials, c.X) && CountPlausible(below.YGivenX, c.X, c.XY) &&
           CountPlausible(below.YGivenNotX, trials - c.X, c.Y - c.XY);
}

std::int64_t CountFrequency(const TExperiment& e, char letter, std::int64_t trials,
                            std::uint32_t& state) {
    const std::uint32_t below = FrequencyBelow(e, letter);
    return RunTrials<FrequencyTotal>(
        trials, 1, state,
        [below](std::uint32_t start, std::int64_t n) { return FrequencyBlock(start, n, below); });
}

PairCounts CountPair(const TExperiment& e, char first, char second, std::int64_t trials,
                     std::uint32_t& state) {
    const PairBelow below = PairThresholds(e, first, second);
    return RunTrials<PairTotal>(trials, 2, state, [below](std::uint32_t start, std::int64_t n) {
        return PairBlock(start, n, below);
    });
}

SimResult PairFrequencies(const PairCounts& c, std::int64_t trials) {
    if (trials < 1) {
        return {0, 0, 0, 0, 0};
    }
    const double n = static_cast<double>(trials);
    return {static_cast<double>(c.X) / n, static_cast<double>(c.Y) / n,
            static_cast<double>(c.XY) / n,
            c.Y > 0 ? static_cast<double>(c.XY) / static_cast<double>(c.Y) : 0.0,
            c.X > 0 ? static_cast<double>(c.XY) / static_cast<double>(c.X) : 0.0};
}

double SimulateFrequency(const TExperiment& e, char letter, int trials) {
    // Check the letter before an empty run returns, as a run of any length does.
    (void)Prob(e, letter);
    if (trials < 1) {
        return 0;
    }
    std::uint32_t state = RandomState();
    const std::int64_t count = CountFrequency(e, letter, trials, state);
    SeedRandom(state);
    return static_cast<double>(count) / trials;
}

SimResult SimulatePair(const TExperiment& e, char first, char second, int trials) {
    (void)Prob(e, first, second);
    (void)Prob(e, first);
    (void)Prob(e, second);
    if (trials < 1) {
        return {0, 0, 0, 0, 0};
    }
    std::uint32_t state = RandomState();
    const PairCounts c = CountPair(e, first, second, trials, state);
    SeedRandom(state);
    return PairFrequencies(c, trials);
}
