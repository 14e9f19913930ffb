// Sound effects and music: valid files of sensible length and level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "PackReader.h"

namespace assets_test {
namespace {

TEST(Sounds, EveryEffectIsShortMonoPcmThatStartsAndEndsQuietly) {
    for (const ManifestRow* row : rowsOfKind("sound")) {
        SCOPED_TRACE(row->name);
        const Wav wav = readWav(packRoot() / row->name);
        ASSERT_TRUE(wav.ok) << wav.error;
        EXPECT_EQ(wav.format, 1) << "not PCM";
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bitsPerSample, 16);
        EXPECT_TRUE(wav.sampleRate == 22050 || wav.sampleRate == 44100) << wav.sampleRate;
        EXPECT_GE(wav.seconds(), 0.05);
        EXPECT_LE(wav.seconds(), 3.0);
        // Widening each sample to int before abs matters for -32768, whose magnitude 32768 does
        // not fit in int16_t. The integer limits work out to a peak above 3276 and below 32439.
        int peak = 0;
        for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 32767 / 10) << "too quiet";
        EXPECT_LT(peak, 32767 * 99 / 100) << "clipped";
        // A sound that starts or stops away from zero clicks.
        EXPECT_LT(std::abs(static_cast<int>(wav.samples.front())), 32767 / 50);
        EXPECT_LT(std::abs(static_cast<int>(wav.samples.back())), 32767 / 50);
    }
}

TEST(Sounds, EffectsAreDistinct) {
    // The whole sample vector is the key, so only effects equal sample for sample collide; insert
    // then returns false in second.
    std::set<std::vector<int16_t>> seen;
    for (const ManifestRow* row : rowsOfKind("sound"))
        EXPECT_TRUE(seen.insert(readWav(packRoot() / row->name).samples).second) << row->name << " repeats another effect";
}

// MPEG-1 layer III frame header: bit rate and sample rate give the length.
TEST(Sounds, MusicIsAnMp3OfTwentyToFortySeconds) {
    const std::string mp3 = readFile(packRoot() / "sound/bgm_000.mp3");
    ASSERT_GT(mp3.size(), 10000u);
    size_t at = 0;
    if (mp3.compare(0, 3, "ID3") == 0) {
        // An ID3v2 tag stores its size in four bytes of seven bits each, not counting its own
        // 10-byte header. Size bytes 00 00 02 01 give 2 * 128 + 1 = 257, so the first frame is at
        // 267.
        const size_t tagSize = (static_cast<uint8_t>(mp3[6]) & 0x7f) << 21 | (static_cast<uint8_t>(mp3[7]) & 0x7f) << 14 |
                               (static_cast<uint8_t>(mp3[8]) & 0x7f) << 7 | (static_cast<uint8_t>(mp3[9]) & 0x7f);
        at = 10 + tagSize;
    }
    ASSERT_LT(at + 4, mp3.size());
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(mp3[at + i]); };
    ASSERT_EQ(byte(0), 0xff);
    // The mask drops the lowest bit, which only tells whether a CRC follows, so both 0xfa and 0xfb
    // pass.
    ASSERT_EQ(byte(1) & 0xfe, 0xfa) << "not an MPEG-1 layer III frame";
    static const int bitRates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int sampleRates[] = {44100, 48000, 32000, 0};
    // A third byte of 0x90 has 9 in its high four bits, giving 128 kbps, and 0 in bits 2 and 3,
    // giving 44100 Hz. The zero entries mark indexes without a usable rate and stop the test at
    // the assertions below, before the division.
    const int kbps = bitRates[byte(2) >> 4];
    const int rate = sampleRates[(byte(2) >> 2) & 3];
    ASSERT_GT(kbps, 0);
    ASSERT_GT(rate, 0);
    // The first frame's bit rate stands for the whole file, which holds for a constant bit rate:
    // 480000 bytes at 128 kbps make 30 seconds.
    const double seconds = (mp3.size() - at) * 8.0 / (kbps * 1000.0);
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 40.0);
}

}  // namespace
}  // namespace assets_test
