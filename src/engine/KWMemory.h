#pragma once
// A heap block for the byte array, taken from the C heap.
#include <cstdint>

namespace nsKWEngine {

class KWAllocator {
public:
    // An uninitialised block of `size` bytes from malloc (null when size is 0
    // or the heap is exhausted).
    static void* alloc(uint32_t size);
    static void dealloc(void* p);
};

class KWMemory {
public:
    explicit KWMemory(uint32_t size);
    virtual ~KWMemory();
    KWMemory(const KWMemory&) = delete;
    KWMemory& operator=(const KWMemory&) = delete;

    // Replaces the block by one of `size` bytes; with `keep` the first
    // min(old length, size) bytes are carried over.
    void realloc(uint32_t size, bool keep);
    // Grows the block by `extra` bytes, keeping the contents.
    void enlarge(uint32_t extra);
    // Copies `n` bytes from `src` to the start of the block; never more than
    // the block holds.
    void copy(const void* src, uint32_t n);

    unsigned char* buffer = nullptr;
    uint32_t length = 0;
};

}  // namespace nsKWEngine
