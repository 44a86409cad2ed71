#pragma once

#include <cstdint>

// How the fast simulation cuts a run of trials, for the code that runs it and for tests that
// aim at its seams. Every cut is invisible in the results: the counts and the generator state
// afterwards are those of one trial after another, whatever the sizes here.
namespace simblocks {

// Interleaved streams a block walks side by side: trial t of a block is done by stream t mod
// the number of streams. Enough independent multiplications in flight to keep the vector units
// busy (eight vectors of eight for a frequency), few enough that every stream's state and
// counters stay in registers (two vectors of eight for a pair, with three counters each).
inline constexpr int kFrequencyLanes = 64;
inline constexpr int kPairLanes = 16;

// Trials per block: the unit of work one thread takes from a run at a time. Small enough that
// the threads of a run end close together (a block is some 10 us of work), large enough that
// taking one costs nothing in comparison.
inline constexpr std::int64_t kBlockTrials = std::int64_t{1} << 16;

// Runs of up to this many draws (one a trial for a frequency, two for a pair) stay on the
// calling thread. Handing a job to the pool costs its caller some 40 to 80 us while the workers
// are awake and a few hundred when they sleep (bench_simulation's wake figure), and the calling
// thread alone makes 1.5 to 2 * 10^10 draws a second: about 10^6 draws is where the pool begins
// to pay.
inline constexpr std::int64_t kCutoverDraws = std::int64_t{1} << 20;

// The blocks run on the widest loops the processor has (AVX2 on x86-64) unless told to keep to
// the baseline ones every processor of the architecture runs, so that tests check both. Not for
// use while a run goes on.
void UseWideLoops(bool wide);

}  // namespace simblocks
