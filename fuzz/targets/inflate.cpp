// zlib/gzip inflation of outside bytes with any size hint; what inflates
// deflates and inflates again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "frost/io/Codec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > (1u << 20)) return -1;
    // The first four bytes are the hint (the map reader passes the layer size).
    const std::size_t hint = std::size_t(data[0]) << 24 | std::size_t(data[1]) << 16 | std::size_t(data[2]) << 8 | data[3];
    unsigned char* out = nullptr;
    const std::size_t length = frost::inflateWithHint(data + 4, size - 4, &out, hint);
    if ((length == 0) != (out == nullptr)) fuzzsupport::finding("inconsistent inflate result");
    if (length > frost::kInflateMaxOutput) fuzzsupport::finding("inflated past the limit");
    if (!out) return 0;
    const std::vector<unsigned char> packed = frost::deflateZlib(out, length);
    unsigned char* again = nullptr;
    const std::size_t againLength = frost::inflateWithHint(packed.data(), packed.size(), &again, 0);
    if (againLength != length || std::memcmp(again, out, length) != 0)
        fuzzsupport::finding("deflate and inflate changed the bytes");
    std::free(again);
    std::free(out);
    return 0;
}
