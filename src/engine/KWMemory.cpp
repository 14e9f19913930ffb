#include "engine/KWMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace nsKWEngine {

void* KWAllocator::alloc(uint32_t size) {
    if (size == 0) return nullptr;
    return std::malloc(size);
}

void KWAllocator::dealloc(void* p) { std::free(p); }

KWMemory::KWMemory(uint32_t size)
    : buffer(static_cast<unsigned char*>(KWAllocator::alloc(size))), length(buffer ? size : 0) {}

KWMemory::~KWMemory() { KWAllocator::dealloc(buffer); }

void KWMemory::realloc(uint32_t size, bool keep) {
    auto* fresh = static_cast<unsigned char*>(KWAllocator::alloc(size));
    // Keep the old block when the heap refuses a new one: losing the data
    // would be worse than not growing.
    if (!fresh && size > 0) return;
    if (keep && fresh && buffer) std::memcpy(fresh, buffer, std::min(length, size));
    KWAllocator::dealloc(buffer);
    buffer = fresh;
    length = fresh ? size : 0;
}

void KWMemory::enlarge(uint32_t extra) {
    const uint64_t wanted = uint64_t(length) + extra;
    if (wanted > UINT32_MAX) return;  // a block this size cannot be described
    realloc(static_cast<uint32_t>(wanted), true);
}

void KWMemory::copy(const void* src, uint32_t n) {
    if (!buffer || !src) return;
    std::memcpy(buffer, src, std::min(n, length));
}

}  // namespace nsKWEngine
