// The loader's whole-file reads.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "resource/ResourceLoader.h"

namespace {

// The decoded bytes of a raw buffer (which this frees when the decoder made
// a new one), or null. *length is the decoded length, 0 without bytes.
unsigned char* decode(unsigned char* raw, size_t rawLength, ResourceLoader::Decoder decoder, size_t* length,
                      const std::string& path) {
    *length = 0;
    if (rawLength > static_cast<size_t>(INT_MAX)) {
        frost::log("ResourceLoader: %s is too large to decode", path.c_str());
        std::free(raw);
        return nullptr;
    }
    int decodedLength = 0;
    const char* decoded = decoder(reinterpret_cast<const char*>(raw), static_cast<int>(rawLength), &decodedLength);
    if (decoded != reinterpret_cast<const char*>(raw)) std::free(raw);
    if (!decoded) {
        frost::log("ResourceLoader: %s could not be decoded", path.c_str());
        return nullptr;
    }
    *length = decodedLength > 0 ? static_cast<size_t>(decodedLength) : 0;
    return reinterpret_cast<unsigned char*>(const_cast<char*>(decoded));
}

// The file's bytes, decoded when a decoder is given; null and 0 when missing.
unsigned char* readDecoded(const std::string& path, ResourceLoader::Decoder decoder, size_t* length) {
    *length = 0;
    size_t rawLength = 0;
    unsigned char* raw = frost::FileSystem::instance()->readMalloc(path, "rb", &rawLength);
    if (!raw) return nullptr;
    if (!decoder) {
        *length = rawLength;
        return raw;
    }
    return decode(raw, rawLength, decoder, length, path);
}

}  // namespace

unsigned char* ResourceLoader::loadRaw(const std::string& path, unsigned long* size, Decoder decoder) {
    size_t length = 0;
    unsigned char* bytes = readDecoded(path, decoder, &length);
    if (size) *size = static_cast<unsigned long>(length);
    return bytes;
}

char* ResourceLoader::loadCString(const std::string& path, Decoder decoder) {
    size_t length = 0;
    unsigned char* bytes = readDecoded(path, decoder, &length);
    auto* text = static_cast<char*>(std::malloc(length + 1));
    if (!text) {
        std::free(bytes);
        return nullptr;
    }
    if (bytes && length > 0) std::memcpy(text, bytes, length);
    text[length] = '\0';
    std::free(bytes);
    return text;
}

void ResourceLoader::loadImage(const std::string& /*path*/, Decoder /*decoder*/) {}

void ResourceLoader::loadZwoptex(const std::string& /*path*/, const std::string& /*secondPath*/, Decoder /*decoder*/) {}
