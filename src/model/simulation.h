#pragma once

#include <cstdint>

#include "model/experiment.h"

// Frequencies of a simulated pair of events X (first) and Y (second).
struct SimResult {
    double FreqX;        // trials with X / trials
    double FreqY;        // trials with Y / trials
    double FreqXY;       // trials with both / trials
    double FreqXGivenY;  // trials with both / trials with Y; 0 when Y never occurred
    double FreqYGivenX;  // trials with both / trials with X; 0 when X never occurred
};

// Both functions draw outcomes straight from the experiment's probability table with NextRandom(),
// not from the physical experiment of the problem text. Events are given by letters 'A'..'F'
// (indices 0..5 are taken too); anything else throws std::out_of_range.
//
// A count of trials below 1 draws nothing and yields 0 for every frequency: there is no trial to
// divide by, and the stages that pass a user's count on must not receive a NaN.

// Relative frequency of one event in `trials` trials; one draw per trial.
double SimulateFrequency(const TExperiment& e, char letter, int trials);

// Frequencies of X, Y, both, and the two conditional ones in `trials` trials. Each trial draws X
// from its probability, then Y from its probability conditional on the outcome of X, so the pair
// keeps its joint law (inclusion, incompatibility, independence). Exactly two draws per trial.
SimResult SimulatePair(const TExperiment& e, char first, char second, int trials);

// The same trials on a generator state of the caller's: the counts of `trials` trials drawn from
// `state`, which is left where the one-draw-at-a-time loop would leave it. They touch no shared
// state, so a run may go on off the user-interface thread and hand the state back when it ends.
// Runs from several threads at once are safe (their long stretches take turns on the pool).
// A run cut into several calls on the same state gives the counts of one call in sum, so a caller
// may stop between pieces. A count below 1 draws nothing and counts nothing.
struct PairCounts {
    std::int64_t X = 0;   // trials with X
    std::int64_t Y = 0;   // trials with Y
    std::int64_t XY = 0;  // trials with both
};
std::int64_t CountFrequency(const TExperiment& e, char letter, std::int64_t trials,
                            std::uint32_t& state);
PairCounts CountPair(const TExperiment& e, char first, char second, std::int64_t trials,
                     std::uint32_t& state);
// Whether a run of `trials` trials could give these counts. Each trial tests
// its draws against thresholds: an event that no draw passes never occurs,
// one that every draw passes always does (an event of probability 0 or 1,
// an incompatible pair); a count of any other event is refused only when no
// run would come near it (odds below 1 in 10^17: an inclusion whose first
// event occurred many times and its second never did).
bool FrequencyCountPlausible(const TExperiment& e, char letter, std::int64_t trials,
                             std::int64_t count);
bool PairCountsPlausible(const TExperiment& e, char first, char second, std::int64_t trials,
                         const PairCounts& counts);
// The five frequencies of `trials` trials with these counts, as SimulatePair gives them.
SimResult PairFrequencies(const PairCounts& counts, std::int64_t trials);

// Long runs are cut into blocks that a pool of threads computes side by side; the results are
// the same for any number of threads. This sets how many threads a run may use, the calling one
// included: 1 keeps every run on the calling thread, 0 (the default) uses one per hardware
// thread. It waits for a run under way to end.
void SetSimulationThreads(unsigned threads);
// The number of threads a long run uses now (at least 1).
unsigned SimulationThreads();
