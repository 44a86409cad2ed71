#pragma once

#include <cstdint>

// The program's one pseudo-random generator: a 32-bit linear congruential generator shared by the
// question draws of the judging stages and by the trial simulation. Not thread-safe; the program
// runs on one thread.

// Advances the state to state * 22695477 + 1 (mod 2^32) and returns bits 16..30 of it, an integer
// from 0 to 32767.
int NextRandom();
// The same step on a state of the caller's: a replay, or a rule that draws a
// task, draws from its own copy and hands it back.
int NextRandom(std::uint32_t& state);

// Sets the state. Until the first call the state is 1, as if seeded with 1.
void SeedRandom(std::uint32_t seed);

// The state now, so that a saved session can go on with the same draws.
std::uint32_t RandomState();
