/*
 * Produces 32-bit values from a ring of sixteen words. Each GetValue() reads four words, rewrites
 * two and moves the index, so state and index together determine the whole sequence that follows.
 */
#include "engine/Well512.h"

namespace nsKWEngine {

Well512::Well512(uint32_t s) { seed(s); }

Well512::Well512(const std::array<uint32_t, 16>& initial, uint32_t start) : state(initial), index(start & 15u) {}

void Well512::seed(uint32_t s) {
    index = 0;
    for (uint32_t& word : state) {
        word = s;
        s = s * 2u + 100u;
    }
}

uint32_t Well512::GetValue() {
    const uint32_t i = index & 15u;
    uint32_t a = state[i];
    uint32_t c = state[(i + 13u) & 15u];
    const uint32_t b = a ^ (a << 16) ^ c ^ (c << 15);
    c = state[(i + 9u) & 15u];
    c ^= c >> 11;
    a = b ^ c;
    state[i] = a;
    const uint32_t d = a ^ ((a << 5) & 0xDA442D24u);
    // Adding 15 modulo 16 steps back by one: 5 becomes 4, and 0 becomes 15.
    index = (i + 15u) & 15u;
    a = state[index];
    state[index] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    return state[index];
}

}  // namespace nsKWEngine
