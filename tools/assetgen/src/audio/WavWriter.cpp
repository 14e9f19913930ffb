/*
 * Writes samples to disk as a mono 16-bit PCM WAV file, replacing any existing file. A fixed
 * header comes first, then one 16-bit value per sample. Failures return false with a message in
 * error, which is left untouched on success.
 */
#include "audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace assetgen {
namespace {

// Shifting out the low byte first gives the little-endian order WAV needs on any host.
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
    out.write(b, 4);
}

}  // namespace

bool writeWav(const std::string& path, const std::vector<double>& samples, int sampleRate, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // This size leaves out the first 8 bytes of the file: 44 header bytes - 8 = 36.
    put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);  // PCM format chunk size
    put16(out, 1);   // PCM
    put16(out, 1);   // mono
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    put16(out, 2);   // block align
    put16(out, 16);  // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (double s : samples) {
        // Without the clamp a louder sample would wrap to the opposite sign when narrowed to 16
        // bits.
        const double clamped = std::clamp(s, -1.0, 1.0);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0))));
    }
    // Stream errors stick, so one check here covers the writes above.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace assetgen
