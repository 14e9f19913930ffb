#include "frost/text/Utf8.h"

namespace frost {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence a lead byte starts, or 0 when it cannot lead one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        if (length == 0) {
            out.push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        char32_t value = lead & (0xFF >> (length + 1));
        int taken = 1;
        while (taken < length && i + taken < text.size() && isContinuation(static_cast<unsigned char>(text[i + taken]))) {
            value = (value << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        const bool complete = taken == length;
        const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
        const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
        out.push_back(complete && !overlong && !surrogate && value <= 0x10FFFF ? value : REPLACEMENT_CHARACTER);
        // A broken sequence gives up only the bytes it consumed, so the next
        // lead byte starts a fresh character.
        i += taken;
    }
    return out;
}

}  // namespace frost
