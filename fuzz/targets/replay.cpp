// The replay reader over outside text. The input is the body of a
// recording; the target appends the matching end line, so mutations reach
// the line parser instead of stopping at the check. A recording that reads
// formats to text that reads to the same recording.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "Recording.h"

namespace {

std::string withEndLine(std::string body) {
    if (!body.empty() && body.back() != '\n') body += '\n';
    uint64_t hash = 14695981039346656037ull;  // FNV-1a 64, as the file's end line
    for (const unsigned char byte : body) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return body + "end " + hex + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return -1;
    using namespace flurrio::host;
    std::string error;
    const auto recording = parseRecording(withEndLine(std::string(reinterpret_cast<const char*>(data), size)), "", error);
    if (!recording) return 0;
    const std::string first = formatRecording(*recording);
    const auto again = parseRecording(first, "", error);
    if (!again) fuzzsupport::finding("a formatted recording does not read back");
    if (formatRecording(*again) != first) fuzzsupport::finding("a recording changed through format and read");
    return 0;
}
