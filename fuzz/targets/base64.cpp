// Base64 decoding of outside text; what decodes encodes and decodes again
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "frost/io/Codec.h"

// Each input goes through a decode, an encode and a second decode, and the two decoded buffers
// must match in length and content. The decoder allocates its output, so both buffers are freed
// here with free().
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Returning -1 keeps inputs above 1 MiB out of the corpus.
    if (size > (1u << 20)) return -1;
    unsigned char* decoded = nullptr;
    const int length = frost::base64Decode(data, static_cast<unsigned>(size), &decoded);
    // A zero length must pair with a null buffer, so the null test below also ends empty results.
    if (length < 0 || (length == 0) != (decoded == nullptr)) fuzzsupport::finding("inconsistent decode result");
    if (!decoded) return 0;
    const std::string encoded = frost::base64Encode(decoded, static_cast<std::size_t>(length));
    unsigned char* again = nullptr;
    const int againLength = frost::base64Decode(reinterpret_cast<const unsigned char*>(encoded.data()),
                                                static_cast<unsigned>(encoded.size()), &again);
    if (againLength != length || std::memcmp(again, decoded, static_cast<std::size_t>(length)) != 0)
        fuzzsupport::finding("base64 round trip changed the bytes");
    std::free(again);
    std::free(decoded);
    return 0;
}
