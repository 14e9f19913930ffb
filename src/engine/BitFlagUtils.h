#pragma once
// Helpers on a 32-bit flag word.
#include <cstdint>

namespace nsKWEngine {

class BitFlagUtils {
public:
    static void setBitFlag(uint32_t* word, uint32_t flags) {
        if (word) *word |= flags;
    }
    static void clearBitFlag(uint32_t* word, uint32_t flags) {
        if (word) *word &= ~flags;
    }
    // True when any bit of `flags` is set.
    static bool isBitFlagSet(uint32_t word, uint32_t flags) { return (word & flags) != 0; }
    static void zeroBitFlag(uint32_t* word) {
        if (word) *word = 0;
    }
};

}  // namespace nsKWEngine
