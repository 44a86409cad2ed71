#include "model/random.h"

namespace {

std::uint32_t state = 1;

}  // namespace

int NextRandom(std::uint32_t& s) {
    // Unsigned arithmetic wraps modulo 2^32, which is exactly the generator's modulus.
    s = s * 22695477u + 1u;
    return static_cast<int>((s >> 16) & 0x7FFFu);
}

int NextRandom() {
    return NextRandom(state);
}

void SeedRandom(std::uint32_t seed) {
    state = seed;
}

std::uint32_t RandomState() {
    return state;
}
