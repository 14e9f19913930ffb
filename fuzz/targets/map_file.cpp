// The binary ".map" chunk reader: any bytes load or are refused, and a chunk
// that loads writes back to bytes that load to the same chunk.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "engine/KWByteArray.h"
#include "map/MapFile.h"

using nsKWEngine::KWByteArray;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return -1;
    KWByteArray in;
    in.writeBytes(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size));
    const auto chunk = MapFile::read(in);
    if (!chunk) return 0;

    KWByteArray first;
    MapFile::write(*chunk, first);
    const auto again = MapFile::read(first);
    if (!again) fuzzsupport::finding("a written chunk does not read back");
    if (!(*again == *chunk)) fuzzsupport::finding("a chunk changed through write and read");
    KWByteArray second;
    MapFile::write(*again, second);
    if (first.getWriterIndex() != second.getWriterIndex() ||
        std::memcmp(first.getBuffer2(), second.getBuffer2(), first.getWriterIndex()) != 0)
        fuzzsupport::finding("a chunk writes different bytes the second time");
    return 0;
}
