/*
 * Generates sound by adding tones and filtered noise into one buffer of samples held by a Track.
 * Each call computes pitch or cutoff, envelope and wave sample by sample and mixes the result over
 * what is already there, so layers can be added in any order. Samples past the end of the buffer
 * are dropped and it never grows. Reverb, normalize and fadeEdges rework the whole buffer, so they
 * belong after the layers.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {
namespace {

// Rises in a straight line, then falls exponentially: one decay time after the attack the level is
// about 0.37. The release multiplies this over the last seconds of the note, so it reaches zero
// even when the decay is slow. The tiny minimums prevent division by zero.
double envelopeAt(const Envelope& e, double t, double duration) {
    double level = t < e.attack ? t / std::max(1e-6, e.attack) : std::exp(-(t - e.attack) / std::max(1e-6, e.decay));
    const double untilEnd = duration - t;
    if (untilEnd < e.release) level *= std::max(0.0, untilEnd / std::max(1e-6, e.release));
    return level;
}

double waveAt(Wave wave, double phase) {
    switch (wave) {
    case Wave::Sine: return std::sin(phase);
    case Wave::Triangle: {
        // x is the position within the cycle, from 0 up to 1. The wave starts at +1, reaches -1 at
        // x = 0.5 and climbs back.
        const double x = std::fmod(phase / (2 * M_PI), 1.0);
        return 4 * std::fabs(x - 0.5) - 1;
    }
    case Wave::Soft: return 0.8 * std::sin(phase) + 0.15 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
    }
    return 0;
}

// A small deterministic noise source (xorshift), so every build makes the same sound.
struct Noise {
    // Must not be zero: shifts and xors of zero give zero for ever. Track::noise swaps a seed of 0
    // for 1.
    uint32_t state;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state / 4294967295.0) * 2 - 1;
    }
};

}  // namespace

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880. Fractions are allowed and
// bend the pitch.
double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Keeps at least one sample, even for a length of zero or less.
Track::Track(int sampleRate, double seconds)
    : rate_(sampleRate), samples_(static_cast<size_t>(std::max(1.0, seconds * sampleRate)), 0.0) {}

void Track::tone(double start, double duration, Wave wave, double f0, double f1, double amplitude,
                 const Envelope& envelope, double vibratoRate, double vibratoDepth) {
    const size_t first = static_cast<size_t>(std::max(0.0, start * rate_));
    const size_t count = static_cast<size_t>(duration * rate_);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double along = duration > 0 ? t / duration : 0;
        // Equal times cover equal musical intervals: from 880 to 220 Hz the halfway point is 440.
        // Both frequencies must be above zero for the ratio and its power to make sense.
        double f = f0 * std::pow(f1 / f0, along);
        if (vibratoDepth > 0) f *= std::pow(2.0, vibratoDepth * std::sin(2 * M_PI * vibratoRate * t) / 12.0);
        // The phase is summed step by step because the frequency changes; computing it from f * t
        // would make the wave jump.
        phase += 2 * M_PI * f / rate_;
        samples_[first + i] += amplitude * envelopeAt(envelope, t, duration) * waveAt(wave, phase);
    }
}

void Track::noise(double start, double duration, double amplitude, double c0, double c1, const Envelope& envelope,
                  uint32_t seed, double highPass) {
    Noise source{seed ? seed : 1u};
    const size_t first = static_cast<size_t>(std::max(0.0, start * rate_));
    const size_t count = static_cast<size_t>(duration * rate_);
    double low = 0, lowForHigh = 0;
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / rate_;
        const double cutoff = c0 * std::pow(c1 / c0, duration > 0 ? t / duration : 0);
        // Share of the gap to the new value that the low-pass closes per sample. At 44100 Hz a
        // cutoff of 1000 gives about 0.13; a higher cutoff follows the noise more closely.
        const double a = 1 - std::exp(-2 * M_PI * cutoff / rate_);
        low += a * (source.next() - low);
        double value = low;
        if (highPass > 0) {
            // A second low-pass tracks the slow part of the signal, and subtracting it leaves what
            // lies above highPass.
            const double b = 1 - std::exp(-2 * M_PI * highPass / rate_);
            lowForHigh += b * (value - lowForHigh);
            value -= lowForHigh;
        }
        samples_[first + i] += amplitude * envelopeAt(envelope, t, duration) * value;
    }
}

void Track::normalize(double peak) {
    double loudest = 0;
    for (double s : samples_) loudest = std::max(loudest, std::fabs(s));
    // Silence has no peak to scale from and is left as it is.
    if (loudest <= 0) return;
    const double gain = peak / loudest;
    for (double& s : samples_) s *= gain;
}

void Track::fadeEdges(double seconds) {
    // At most half the buffer, so the two fades can't overlap. With n = 0 the loop doesn't run and
    // nothing is divided by it.
    const size_t n = std::min(samples_.size() / 2, static_cast<size_t>(seconds * rate_));
    for (size_t i = 0; i < n; ++i) {
        const double g = static_cast<double>(i) / n;
        samples_[i] *= g;
        samples_[samples_.size() - 1 - i] *= g;
    }
}

void Track::reverb(double wet, double roomSize) {
    // Four damped feedback combs in parallel, then two all-passes: a classic
    // small-room reverb, tuned in samples at 44.1 kHz and scaled to the rate.
    const double scale = rate_ / 44100.0 * roomSize;
    const int combDelays[] = {1557, 1617, 1491, 1422};
    const int allpassDelays[] = {225, 556};
    std::vector<double> out(samples_.size(), 0.0);
    // The combs have different lengths so their echoes don't fall together. Each reads the dry
    // samples and adds a quarter of its output to out.
    for (int d : combDelays) {
        const size_t delay = std::max<size_t>(1, static_cast<size_t>(d * scale));
        std::vector<double> line(delay, 0.0);
        double damp = 0;
        size_t at = 0;
        for (size_t i = 0; i < samples_.size(); ++i) {
            const double delayed = line[at];
            // Averaging with the previous value dulls each repeat a little more, and the factor
            // 0.78 below 1 makes the echoes die away.
            damp = delayed * 0.7 + damp * 0.3;
            line[at] = samples_[i] + damp * 0.78;
            at = (at + 1) % delay;
            out[i] += delayed * 0.25;
        }
    }
    // These run one after the other on the summed echoes, each overwriting out with its own
    // result.
    for (int d : allpassDelays) {
        const size_t delay = std::max<size_t>(1, static_cast<size_t>(d * scale));
        std::vector<double> line(delay, 0.0);
        size_t at = 0;
        for (double& s : out) {
            const double delayed = line[at];
            line[at] = s + delayed * 0.5;
            s = delayed - s * 0.5;
            at = (at + 1) % delay;
        }
    }
    // The dry part drops by half of wet: at 0.3 the mix is 0.85 dry plus 0.3 echo. The length
    // stays the same, so a tail past the end is lost.
    for (size_t i = 0; i < samples_.size(); ++i) samples_[i] = samples_[i] * (1 - wet * 0.5) + out[i] * wet;
}

}  // namespace assetgen::synth
