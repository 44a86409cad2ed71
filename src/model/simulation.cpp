#include "model/simulation.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "model/random.h"
#include "model/simblocks.h"
#include "model/threadpool.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

// Eight lanes of 32 bits: one vector register of AVX2, two of SSE2. The loops below are written
// once for two kinds of lanes: plain arrays, which any compiler builds for any processor, and,
// with GCC and clang on x86-64, the compiler's own vector types, so that every lane's state and
// counter stays in a register through a block.
constexpr int kWidth = 8;

struct ArrayLanes {
    std::uint32_t v[kWidth];
    std::uint32_t& operator[](int i) { return v[i]; }
    std::uint32_t operator[](int i) const { return v[i]; }
};
#define PROBLAB_LANEWISE(op)                                           \
    inline ArrayLanes operator op(ArrayLanes a, const ArrayLanes& b) { \
        for (int i = 0; i < kWidth; ++i) a[i] = a[i] op b[i];          \
        return a;                                                      \
    }
PROBLAB_LANEWISE(+)
PROBLAB_LANEWISE(-)
PROBLAB_LANEWISE(*)
PROBLAB_LANEWISE(&)
inline ArrayLanes& operator-=(ArrayLanes& a, const ArrayLanes& b) {
    return a = a - b;
}
#undef PROBLAB_LANEWISE
inline void Broadcast(ArrayLanes& r, std::uint32_t x) {
    for (int i = 0; i < kWidth; ++i) r[i] = x;
}
// 0 or all ones in each lane: whether u < limit as signed numbers.
inline void Below(ArrayLanes& r, const ArrayLanes& u, const ArrayLanes& limit) {
    for (int i = 0; i < kWidth; ++i)
        r[i] = static_cast<std::int32_t>(u[i]) < static_cast<std::int32_t>(limit[i]) ? ~0u : 0u;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define PROBLAB_X86_LOOPS 1
// Such a vector is passed by value differently with and without AVX, so the helpers below take
// and give them by reference only (all of them are inlined into the loops anyway).
typedef std::uint32_t VectorLanes __attribute__((vector_size(4 * kWidth)));
typedef std::int32_t SignedVectorLanes __attribute__((vector_size(4 * kWidth)));
// Four lanes, one SSE2 register: the baseline's loops, whose eight vectors of states then fit
// the sixteen registers beside their counters and constants (eight lanes would need twice as
// many, and spill).
typedef std::uint32_t SseLanes __attribute__((vector_size(16)));
typedef std::int32_t SignedSseLanes __attribute__((vector_size(16)));
inline void Broadcast(SseLanes& r, std::uint32_t x) {
    r = SseLanes{} + x;
}
inline void Below(SseLanes& r, const SseLanes& u, const SseLanes& limit) {
    r = reinterpret_cast<SseLanes>(reinterpret_cast<SignedSseLanes>(limit) >
                                   reinterpret_cast<SignedSseLanes>(u));
}
inline void Broadcast(VectorLanes& r, std::uint32_t x) {
    r = VectorLanes{} + x;
}
inline void Below(VectorLanes& r, const VectorLanes& u, const VectorLanes& limit) {
    r = reinterpret_cast<VectorLanes>(reinterpret_cast<SignedVectorLanes>(limit) >
                                      reinterpret_cast<SignedVectorLanes>(u));
}
#endif

// The lanes of a kind of lanes: 32 bits each.
template <class L>
inline constexpr int kWidthOf = static_cast<int>(sizeof(L) / 4);

template <class L>
inline std::int64_t SumOf(const L& x) {
    std::int64_t sum = 0;
    for (int i = 0; i < kWidthOf<L>; ++i) sum += x[i];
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
        s.A[static_cast<std::size_t>(j)] = k.A;
        s.C[static_cast<std::size_t>(j)] = k.C;
    }
    return s;
}

// Trial j of a frequency block takes draw j, made by step j + 1; a pair's trial j takes draws
// 2j and 2j + 1, made by steps 2j + 1 and 2j + 2. These act on u, not on the state. A frequency
// runs eight vectors of streams, a pair two, of whatever width.
template <int Lanes>
inline constexpr auto kFrequencyStarts = MakeLaneStarts<Lanes>(1, 1);
template <int Lanes>
inline constexpr auto kFirstDrawStarts = MakeLaneStarts<Lanes>(1, 2);
template <int Lanes>
inline constexpr auto kSecondDrawStarts = MakeLaneStarts<Lanes>(2, 2);
static_assert(kFrequencyLanes == 8 * kWidth && kPairLanes == 2 * kWidth);
static_assert(simblocks::kNarrowFrequencyLanes == 8 * 4 && simblocks::kNarrowPairLanes == 2 * 4);
// A lane's counters count at most one trial in a block's rounds.
// A pair's counter takes two lanes' trials.
static_assert(2 * simblocks::kBlockTrials / simblocks::kNarrowPairLanes < (std::int64_t{1} << 31));
// A frequency counter takes four lanes' trials.
static_assert(4 * simblocks::kBlockTrials / simblocks::kNarrowFrequencyLanes <
              (std::int64_t{1} << 31));

// Stream k of `lanes` from u0, the u of the block's start.
template <class L, int Count>
inline void StartLanes(L& r, const LaneStarts<Count>& starts, int first, std::uint32_t u0) {
    for (int i = 0; i < kWidthOf<L>; ++i) {
        const auto at = static_cast<std::size_t>(first + i);
        r[i] = starts.A[at] * u0 + starts.C[at];
    }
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

// The trials after a block's last whole round, one by one: `done` trials of the block are
// counted, `trials` in all.
PROBLAB_INLINE_LOOP std::int64_t FrequencyTail(std::uint32_t start, std::int64_t done,
                                               std::int64_t trials, std::uint32_t below) {
    std::int64_t count = 0;
    std::uint32_t state = StepsOf(static_cast<std::uint64_t>(done))(start);
    for (std::int64_t k = done; k < trials; ++k) {
        state = kMultiplier * state + kIncrement;
        count += DrawOf(state) < below;
    }
    return count;
}

// Trials with an occurrence among `trials` one-draw trials from `start`; below = the draws for
// which the event occurs. At most kBlockTrials trials, so no stream's counter overflows.
//
// Per eight trials a round does a multiply and an add for the next u, a compare, and an add or
// a subtract that counts: the arithmetic's own minimum. Enough
// vectors that the multiply's latency never holds a round up, and each vector a name of its own,
// so that the compiler keeps every one of them in a register for the whole block.
template <class L>
PROBLAB_INLINE_LOOP std::int64_t FrequencyLoop(std::uint32_t start, std::int64_t trials,
                                               std::uint32_t below) {
    // The round below is written for eight vectors.
    constexpr int W = kWidthOf<L>;
    constexpr int lanes = 8 * W;
    constexpr Steps stride = ShiftedSteps(StepsOf(lanes));
    constexpr const auto& starts = kFrequencyStarts<lanes>;
    L limit, a, c;
    Broadcast(limit, static_cast<std::uint32_t>(ShiftedLimit(below)));
    Broadcast(a, stride.A);
    Broadcast(c, stride.C);
    const std::uint32_t u0 = Shifted(start);
    L u0v, u1v, u2v, u3v, u4v, u5v, u6v, u7v;
    StartLanes(u0v, starts, 0 * W, u0);
    StartLanes(u1v, starts, 1 * W, u0);
    StartLanes(u2v, starts, 2 * W, u0);
    StartLanes(u3v, starts, 3 * W, u0);
    StartLanes(u4v, starts, 4 * W, u0);
    StartLanes(u5v, starts, 5 * W, u0);
    StartLanes(u6v, starts, 6 * W, u0);
    StartLanes(u7v, starts, 7 * W, u0);
    // Each counter subtracts the sum of four masks, -1 for each hit: two counters leave
    // registers enough for every state and constant.
    L h0;
    Broadcast(h0, 0);
    L h1 = h0;
    const std::int64_t rounds = trials / lanes;
    for (std::int64_t m = 0; m < rounds; ++m) {
        L m0, m1, m2, m3, m4, m5, m6, m7;
        Below(m0, u0v, limit);
        Below(m1, u1v, limit);
        Below(m2, u2v, limit);
        Below(m3, u3v, limit);
        Below(m4, u4v, limit);
        Below(m5, u5v, limit);
        Below(m6, u6v, limit);
        Below(m7, u7v, limit);
        h0 -= (m0 + m1) + (m2 + m3);
        h1 -= (m4 + m5) + (m6 + m7);
        u0v = a * u0v + c;
        u1v = a * u1v + c;
        u2v = a * u2v + c;
        u3v = a * u3v + c;
        u4v = a * u4v + c;
        u5v = a * u5v + c;
        u6v = a * u6v + c;
        u7v = a * u7v + c;
    }
    return SumOf(h0) + SumOf(h1) + FrequencyTail(start, rounds * lanes, trials, below);
}

// The draws for which X occurs, and for which Y occurs after X and after no X.
struct PairBelow {
    std::uint32_t X;
    std::uint32_t YGivenX;
    std::uint32_t YGivenNotX;
};

// The trials after a block's last whole round, one by one.
PROBLAB_INLINE_LOOP void PairTail(PairCounts& counts, std::uint32_t start, std::int64_t done,
                                  std::int64_t trials, PairBelow below) {
    std::uint32_t state = StepsOf(2 * static_cast<std::uint64_t>(done))(start);
    for (std::int64_t k = done; k < trials; ++k) {
        state = kMultiplier * state + kIncrement;
        const bool x = DrawOf(state) < below.X;
        state = kMultiplier * state + kIncrement;
        const bool y = DrawOf(state) < (x ? below.YGivenX : below.YGivenNotX);
        counts.X += x;
        counts.Y += y;
        counts.XY += x && y;
    }
}

// A pair's streams: two vectors of eight, each with its first and second draw. The counters are
// shared by the two vectors, which leaves registers enough for every state and threshold.
template <class L>
struct PairLanes {
    L first0, second0, first1, second1;
    L withX, withY, withBoth;
};

#ifdef PROBLAB_X86_LOOPS
// The second draw's threshold after each first draw, from the mask of X: a choice by the sign
// of each lane, which a vector blend does in one operation where there is one (AVX2).
struct BlendedThreshold {
    VectorLanes yGivenX, yGivenNotX;
    BlendedThreshold(std::int32_t afterX, std::int32_t afterNotX) {
        Broadcast(yGivenX, static_cast<std::uint32_t>(afterX));
        Broadcast(yGivenNotX, static_cast<std::uint32_t>(afterNotX));
    }
    PROBLAB_INLINE_LOOP void operator()(VectorLanes& out, const VectorLanes& x) const {
        out = reinterpret_cast<SignedVectorLanes>(x) < 0 ? yGivenX : yGivenNotX;
    }
};
#endif

// The threshold after X less the one after no X, picked out by the mask and added: two
// operations of any instruction set (modulo 2^32, the sum wraps back to the threshold after X).
template <class L>
struct AddedThreshold {
    L toYGivenX, yGivenNotX;
    AddedThreshold(std::int32_t afterX, std::int32_t afterNotX) {
        Broadcast(toYGivenX,
                  static_cast<std::uint32_t>(afterX) - static_cast<std::uint32_t>(afterNotX));
        Broadcast(yGivenNotX, static_cast<std::uint32_t>(afterNotX));
    }
    PROBLAB_INLINE_LOOP void operator()(L& out, const L& x) const {
        out = yGivenNotX + (x & toYGivenX);
    }
};

template <class L, class Threshold>
PROBLAB_INLINE_LOOP void PairRound(PairLanes<L>& p, const L& limitX, const Threshold& threshold,
                                   const L& a, const L& c) {
    L x0, x1;
    Below(x0, p.first0, limitX);
    Below(x1, p.first1, limitX);
    L limitY0, limitY1;
    threshold(limitY0, x0);
    threshold(limitY1, x1);
    L y0, y1;
    Below(y0, p.second0, limitY0);
    Below(y1, p.second1, limitY1);
    p.withX -= x0 + x1;
    p.withY -= y0 + y1;
    p.withBoth -= (x0 & y0) + (x1 & y1);
    p.first0 = a * p.first0 + c;
    p.second0 = a * p.second0 + c;
    p.first1 = a * p.first1 + c;
    p.second1 = a * p.second1 + c;
}

template <class L, class Threshold = AddedThreshold<L>>
PROBLAB_INLINE_LOOP PairCounts PairLoop(std::uint32_t start, std::int64_t trials, PairBelow below) {
    // The round below is written for two vectors.
    constexpr int W = kWidthOf<L>;
    constexpr int lanes = 2 * W;
    constexpr Steps stride = ShiftedSteps(StepsOf(2 * lanes));
    L limitX, a, c;
    Broadcast(limitX, static_cast<std::uint32_t>(ShiftedLimit(below.X)));
    const Threshold threshold(ShiftedLimit(below.YGivenX), ShiftedLimit(below.YGivenNotX));
    Broadcast(a, stride.A);
    Broadcast(c, stride.C);
    const std::uint32_t u0 = Shifted(start);
    PairLanes<L> p;
    StartLanes(p.first0, kFirstDrawStarts<lanes>, 0, u0);
    StartLanes(p.second0, kSecondDrawStarts<lanes>, 0, u0);
    StartLanes(p.first1, kFirstDrawStarts<lanes>, W, u0);
    StartLanes(p.second1, kSecondDrawStarts<lanes>, W, u0);
    Broadcast(p.withX, 0);
    p.withY = p.withBoth = p.withX;
    const std::int64_t rounds = trials / lanes;
    for (std::int64_t m = 0; m < rounds; ++m) PairRound(p, limitX, threshold, a, c);
    PairCounts counts;
    counts.X = SumOf(p.withX);
    counts.Y = SumOf(p.withY);
    counts.XY = SumOf(p.withBoth);
    PairTail(counts, start, rounds * lanes, trials, below);
    return counts;
}

// The portable loops, built for whatever the compiler targets.
std::int64_t FrequencyLoopPortable(std::uint32_t start, std::int64_t trials, std::uint32_t below) {
    return FrequencyLoop<ArrayLanes>(start, trials, below);
}

PairCounts PairLoopPortable(std::uint32_t start, std::int64_t trials, PairBelow below) {
    return PairLoop<ArrayLanes>(start, trials, below);
}

// On x86-64 the loops are built again for the baseline (SSE2), for AVX2 and for AVX-512, and the
// processor's features pick one at run time: a program built for every x86-64 still gets the
// wide registers. (A choice by the loader instead would run before the sanitizers are set up.)
#ifdef PROBLAB_X86_LOOPS

std::int64_t FrequencyLoopSse2(std::uint32_t start, std::int64_t trials, std::uint32_t below) {
    return FrequencyLoop<SseLanes>(start, trials, below);
}

PairCounts PairLoopSse2(std::uint32_t start, std::int64_t trials, PairBelow below) {
    return PairLoop<SseLanes>(start, trials, below);
}

__attribute__((target("avx2"))) std::int64_t FrequencyLoopAvx2(std::uint32_t start,
                                                               std::int64_t trials,
                                                               std::uint32_t below) {
    return FrequencyLoop<VectorLanes>(start, trials, below);
}

__attribute__((target("avx2"))) PairCounts PairLoopAvx2(std::uint32_t start, std::int64_t trials,
                                                        PairBelow below) {
    return PairLoop<VectorLanes, BlendedThreshold>(start, trials, below);
}

// AVX-512 is written with the processor's own operations: a compare there gives a mask register,
// and the count adds one under that mask, so a frequency's round is four operations per sixteen
// trials (multiply, add, compare, masked add) and a pair's eleven (two draws, two compares, the
// blend of the second threshold, three masked adds and the and of the two masks), which the
// compiler's vector types would not reliably come down to.
constexpr int kWideWidth = 16;
constexpr int kWideFrequencyLanes = simblocks::kWideFrequencyLanes;
constexpr int kWidePairLanes = simblocks::kWidePairLanes;
constexpr int kWideFrequencyVectors = kWideFrequencyLanes / kWideWidth;
constexpr int kWidePairVectors = kWidePairLanes / kWideWidth;
constexpr auto kWideFrequencyStarts = MakeLaneStarts<kWideFrequencyLanes>(1, 1);
constexpr auto kWideFirstDrawStarts = MakeLaneStarts<kWidePairLanes>(1, 2);
constexpr auto kWideSecondDrawStarts = MakeLaneStarts<kWidePairLanes>(2, 2);
constexpr Steps kWideFrequencyStride = ShiftedSteps(StepsOf(kWideFrequencyLanes));
constexpr Steps kWidePairStride = ShiftedSteps(StepsOf(2 * kWidePairLanes));
// A counter for every vector, so that each masked add counts into its own register: a lane's
// counter counts at most one trial a round.
static_assert(kWideFrequencyVectors == 8 && kWidePairVectors == 4);
static_assert(simblocks::kBlockTrials < (std::int64_t{1} << 31));

#define PROBLAB_AVX512 __attribute__((target("avx512f"), always_inline)) inline

PROBLAB_AVX512 __m512i WideStarts(const std::uint32_t* a, const std::uint32_t* c,
                                  std::uint32_t u0) {
    const __m512i va = _mm512_loadu_si512(a);
    const __m512i vc = _mm512_loadu_si512(c);
    return _mm512_add_epi32(_mm512_mullo_epi32(va, _mm512_set1_epi32(static_cast<int>(u0))), vc);
}

// counter += 1 in the lanes of `under`, in the counter's own register. (Written with the
// intrinsic, the compiler renames the counter at each add and copies it back, a fifth
// operation for every four of a frequency's round.)
PROBLAB_AVX512 void CountUnder(__m512i& counter, __mmask16 under, const __m512i& one) {
    asm("vpaddd %[one], %[counter], %[counter]%{%[under]%}"
        : [counter] "+v"(counter)
        : [one] "v"(one), [under] "Yk"(under));
}

PROBLAB_AVX512 std::int64_t WideSum(__m512i x) {
    alignas(64) std::uint32_t lanes[kWideWidth];
    _mm512_store_si512(lanes, x);
    std::int64_t sum = 0;
    for (std::uint32_t v : lanes) sum += v;
    return sum;
}

// Each vector's states and counters have names of their own, so that every one of them stays in
// a register through the block.
__attribute__((target("avx512f"))) std::int64_t FrequencyLoopAvx512(std::uint32_t start,
                                                                    std::int64_t trials,
                                                                    std::uint32_t below) {
    const __m512i limit = _mm512_set1_epi32(ShiftedLimit(below));
    const __m512i a = _mm512_set1_epi32(static_cast<int>(kWideFrequencyStride.A));
    const __m512i c = _mm512_set1_epi32(static_cast<int>(kWideFrequencyStride.C));
    const __m512i one = _mm512_set1_epi32(1);
    const std::uint32_t u0 = Shifted(start);
    const auto& s = kWideFrequencyStarts;
#define PROBLAB_START(v) WideStarts(&s.A[(v)*kWideWidth], &s.C[(v)*kWideWidth], u0)
    __m512i u0v = PROBLAB_START(0), u1v = PROBLAB_START(1), u2v = PROBLAB_START(2),
            u3v = PROBLAB_START(3), u4v = PROBLAB_START(4), u5v = PROBLAB_START(5),
            u6v = PROBLAB_START(6), u7v = PROBLAB_START(7);
#undef PROBLAB_START
    __m512i h0 = _mm512_setzero_si512(), h1 = h0, h2 = h0, h3 = h0, h4 = h0, h5 = h0, h6 = h0,
            h7 = h0;
    const std::int64_t rounds = trials / kWideFrequencyLanes;
#define PROBLAB_TRIALS(u, h)                               \
    CountUnder(h, _mm512_cmpgt_epi32_mask(limit, u), one); \
    u = _mm512_add_epi32(_mm512_mullo_epi32(a, u), c)
    for (std::int64_t m = 0; m < rounds; ++m) {
        PROBLAB_TRIALS(u0v, h0);
        PROBLAB_TRIALS(u1v, h1);
        PROBLAB_TRIALS(u2v, h2);
        PROBLAB_TRIALS(u3v, h3);
        PROBLAB_TRIALS(u4v, h4);
        PROBLAB_TRIALS(u5v, h5);
        PROBLAB_TRIALS(u6v, h6);
        PROBLAB_TRIALS(u7v, h7);
    }
#undef PROBLAB_TRIALS
    const std::int64_t count = WideSum(h0) + WideSum(h1) + WideSum(h2) + WideSum(h3) + WideSum(h4) +
                               WideSum(h5) + WideSum(h6) + WideSum(h7);
    return count + FrequencyTail(start, rounds * kWideFrequencyLanes, trials, below);
}

__attribute__((target("avx512f"))) PairCounts PairLoopAvx512(std::uint32_t start,
                                                             std::int64_t trials, PairBelow below) {
    const __m512i limitX = _mm512_set1_epi32(ShiftedLimit(below.X));
    const __m512i yGivenX = _mm512_set1_epi32(ShiftedLimit(below.YGivenX));
    const __m512i yGivenNotX = _mm512_set1_epi32(ShiftedLimit(below.YGivenNotX));
    const __m512i a = _mm512_set1_epi32(static_cast<int>(kWidePairStride.A));
    const __m512i c = _mm512_set1_epi32(static_cast<int>(kWidePairStride.C));
    const __m512i one = _mm512_set1_epi32(1);
    const std::uint32_t u0 = Shifted(start);
    const auto& f = kWideFirstDrawStarts;
    const auto& g = kWideSecondDrawStarts;
#define PROBLAB_START(s, v) WideStarts(&s.A[(v)*kWideWidth], &s.C[(v)*kWideWidth], u0)
    __m512i f0 = PROBLAB_START(f, 0), f1 = PROBLAB_START(f, 1), f2 = PROBLAB_START(f, 2),
            f3 = PROBLAB_START(f, 3);
    __m512i s0 = PROBLAB_START(g, 0), s1 = PROBLAB_START(g, 1), s2 = PROBLAB_START(g, 2),
            s3 = PROBLAB_START(g, 3);
#undef PROBLAB_START
    __m512i x0 = _mm512_setzero_si512(), x1 = x0, x2 = x0, x3 = x0;
    __m512i y0 = x0, y1 = x0, y2 = x0, y3 = x0;
    __m512i b0 = x0, b1 = x0, b2 = x0, b3 = x0;
    const std::int64_t rounds = trials / kWidePairLanes;
#define PROBLAB_TRIALS(first, second, withX, withY, withBoth)                   \
    {                                                                           \
        const __mmask16 x = _mm512_cmpgt_epi32_mask(limitX, first);             \
        const __m512i limitY = _mm512_mask_blend_epi32(x, yGivenNotX, yGivenX); \
        const __mmask16 y = _mm512_cmpgt_epi32_mask(limitY, second);            \
        CountUnder(withX, x, one);                                              \
        CountUnder(withY, y, one);                                              \
        CountUnder(withBoth, _kand_mask16(x, y), one);                          \
        first = _mm512_add_epi32(_mm512_mullo_epi32(a, first), c);              \
        second = _mm512_add_epi32(_mm512_mullo_epi32(a, second), c);            \
    }
    for (std::int64_t m = 0; m < rounds; ++m) {
        PROBLAB_TRIALS(f0, s0, x0, y0, b0)
        PROBLAB_TRIALS(f1, s1, x1, y1, b1)
        PROBLAB_TRIALS(f2, s2, x2, y2, b2)
        PROBLAB_TRIALS(f3, s3, x3, y3, b3)
    }
#undef PROBLAB_TRIALS
    PairCounts counts;
    counts.X = WideSum(x0) + WideSum(x1) + WideSum(x2) + WideSum(x3);
    counts.Y = WideSum(y0) + WideSum(y1) + WideSum(y2) + WideSum(y3);
    counts.XY = WideSum(b0) + WideSum(b1) + WideSum(b2) + WideSum(b3);
    PairTail(counts, start, rounds * kWidePairLanes, trials, below);
    return counts;
}

#undef PROBLAB_AVX512
#endif  // PROBLAB_X86_LOOPS

using simblocks::Loops;

bool ProcessorRuns(Loops loops) {
    switch (loops) {
        case Loops::Portable:
            return true;
#ifdef PROBLAB_X86_LOOPS
        case Loops::Sse2:
            return true;  // part of x86-64 itself
        case Loops::Avx2:
            return __builtin_cpu_supports("avx2");
        case Loops::Avx512:
            return __builtin_cpu_supports("avx512f");
#endif
        default:
            return false;
    }
}

Loops Widest() {
    Loops widest = Loops::Portable;
    for (Loops l : simblocks::kAllLoops) {
        if (ProcessorRuns(l)) widest = l;
    }
    return widest;
}

// The loops at the start: the environment's choice where it runs here, else the widest.
Loops FirstLoops() {
    if (const char* name = std::getenv("PROBLAB_SIM_LOOPS")) {
        const std::optional<Loops> named = simblocks::LoopsNamed(name);
        if (named && ProcessorRuns(*named)) return *named;
    }
    return Widest();
}

// The pool's threads read it at the start of every block.
std::atomic<Loops>& LoopsSetting() {
    static std::atomic<Loops> loops{FirstLoops()};
    return loops;
}

std::int64_t FrequencyBlock(std::uint32_t start, std::int64_t trials, std::uint32_t below) {
    switch (LoopsSetting().load(std::memory_order_relaxed)) {
#ifdef PROBLAB_X86_LOOPS
        case Loops::Avx512:
            return FrequencyLoopAvx512(start, trials, below);
        case Loops::Avx2:
            return FrequencyLoopAvx2(start, trials, below);
        case Loops::Sse2:
            return FrequencyLoopSse2(start, trials, below);
#endif
        default:
            return FrequencyLoopPortable(start, trials, below);
    }
}

PairCounts PairBlock(std::uint32_t start, std::int64_t trials, PairBelow below) {
    switch (LoopsSetting().load(std::memory_order_relaxed)) {
#ifdef PROBLAB_X86_LOOPS
        case Loops::Avx512:
            return PairLoopAvx512(start, trials, below);
        case Loops::Avx2:
            return PairLoopAvx2(start, trials, below);
        case Loops::Sse2:
            return PairLoopSse2(start, trials, below);
#endif
        default:
            return PairLoopPortable(start, trials, below);
    }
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
        const std::uint64_t draws =
            static_cast<std::uint64_t>(first) * static_cast<std::uint64_t>(drawsPerTrial);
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
    state = StepsOf(static_cast<std::uint64_t>(trials) *
                    static_cast<std::uint64_t>(drawsPerTrial))(start);
    return total.Get();
}

}  // namespace

bool simblocks::LoopsRun(Loops loops) {
    return ProcessorRuns(loops);
}

simblocks::Loops simblocks::WidestLoops() {
    return Widest();
}

simblocks::Loops simblocks::LoopsInUse() {
    return LoopsSetting().load(std::memory_order_relaxed);
}

bool simblocks::UseLoops(Loops loops) {
    if (!ProcessorRuns(loops)) return false;
    LoopsSetting().store(loops, std::memory_order_relaxed);
    return true;
}

std::string_view simblocks::LoopsName(Loops loops) {
    switch (loops) {
        case Loops::Portable:
            return "portable";
        case Loops::Sse2:
            return "sse2";
        case Loops::Avx2:
            return "avx2";
        case Loops::Avx512:
            return "avx512";
    }
    return "portable";
}

std::optional<simblocks::Loops> simblocks::LoopsNamed(std::string_view name) {
    for (Loops l : kAllLoops) {
        if (LoopsName(l) == name) return l;
    }
    return std::nullopt;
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
