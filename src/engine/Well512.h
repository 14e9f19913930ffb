#pragma once
// The WELL512a generator (Panneton, L'Ecuyer and Matsumoto): 512 bits of
// state, period 2^512 - 1, one 32-bit value per call.
#include <array>
#include <cstdint>

namespace nsKWEngine {

class Well512 {
public:
    // Seeds the state as the weighted chooser does: index 0, then
    // state[k] = s and s = s * 2 + 100 for k = 0..15 (uint32).
    explicit Well512(uint32_t seed);
    Well512(const std::array<uint32_t, 16>& state, uint32_t index);

    void seed(uint32_t seed);
    uint32_t GetValue();

    std::array<uint32_t, 16> state{};
    uint32_t index = 0;  // 0-15
};

}  // namespace nsKWEngine
