#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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
// The same on the four lanes of SSE2, whose sixteen registers hold eight vectors of four.
inline constexpr int kNarrowFrequencyLanes = 32;
inline constexpr int kNarrowPairLanes = 8;
// The same on the sixteen lanes of AVX-512, whose 32 registers hold eight vectors of states for
// a frequency and four pairs of vectors for a pair.
inline constexpr int kWideFrequencyLanes = 128;
inline constexpr int kWidePairLanes = 64;

// Trials per block: the unit of work one thread takes from a run at a time. Small enough that
// the threads of a run end close together (a block is some 10 us of work), large enough that
// taking one costs nothing in comparison.
inline constexpr std::int64_t kBlockTrials = std::int64_t{1} << 16;

// Runs of up to this many draws (one a trial for a frequency, two for a pair) stay on the
// calling thread. Handing a job to the pool costs its caller some 40 to 80 us while the workers
// are awake and a few hundred when they sleep (bench_simulation's wake figure), and the calling
// thread alone makes 1.5 to 2 * 10^10 draws a second on AVX2, about 10^6 draws, where the pool
// begins to pay. On AVX-512 the thread makes 4 to 6 * 10^10 and the pool pays from some 5 * 10^6
// draws, but a run of 10^6 draws there is over in some 20 us either way; the cut-over stays
// where the narrower loops need it.
inline constexpr std::int64_t kCutoverDraws = std::int64_t{1} << 20;

// The builds of the block loops. Every one counts the same; they differ in the instructions
// they use. x86-64 has all four (the processor's features tell which of them it runs), other
// machines the portable one alone.
enum class Loops {
    Portable,  // plain arrays in standard C++: any compiler, any processor
    Sse2,      // the compiler's vectors on the x86-64 baseline, four lanes a register
    Avx2,      // eight lanes a register
    Avx512,    // sixteen lanes a register, the compares into mask registers
};
inline constexpr Loops kAllLoops[] = {Loops::Portable, Loops::Sse2, Loops::Avx2, Loops::Avx512};

// Whether this build has these loops and this processor runs them.
bool LoopsRun(Loops loops);
// The widest loops that run here: what a run uses unless told otherwise.
Loops WidestLoops();
// The loops runs use now. At the first call that is the build named by the environment
// variable PROBLAB_SIM_LOOPS (portable, sse2, avx2, avx512) when it runs here, else the widest.
Loops LoopsInUse();
// Makes runs use these loops from now on; false (and nothing changed) for loops that do not run
// here. Not for use while a run goes on.
bool UseLoops(Loops loops);
// The name PROBLAB_SIM_LOOPS takes for these loops, and the loops of a name.
std::string_view LoopsName(Loops loops);
std::optional<Loops> LoopsNamed(std::string_view name);

}  // namespace simblocks
