#pragma once

#include <cstdint>

// How the fast simulation cuts a run of trials, for the code that runs it and for tests that
// aim at its seams. Every cut is invisible in the results: the counts and the generator state
// afterwards are those of one trial after another, whatever the sizes here.
namespace simblocks {

// Interleaved streams a block walks side by side: trial t of a block is done by stream t mod
// the number of streams. Enough independent multiplications in flight to keep the vector units
// busy, few enough that a pair's counters stay in registers too.
inline constexpr int kFrequencyLanes = 32;
inline constexpr int kPairLanes = 16;

// Trials per block: the unit of work one thread takes from a run at a time. Small enough that
// the threads of a run end close together (a block is some 10 us of work), large enough that
// taking one costs nothing in comparison.
inline constexpr std::int64_t kBlockTrials = std::int64_t{1} << 16;

// Runs of up to this many draws (one a trial for a frequency, two for a pair) stay on the
// calling thread. Handing a job to the pool costs its caller some 40 to 80 us while the workers
// are awake and a few hundred when they sleep (bench_simulation's wake figure), and the calling
// thread alone makes about 10^10 draws a second: about 10^6 draws is where the pool begins to
// pay.
inline constexpr std::int64_t kCutoverDraws = std::int64_t{1} << 20;

}  // namespace simblocks
