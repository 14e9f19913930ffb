#pragma once
// A small additive synthesiser for the pack's sounds: tones with pitch
// sweeps and envelopes, filtered noise, a reverb. Times are seconds,
// frequencies hertz, amplitudes linear (1 = full scale).
#include <cstdint>
#include <vector>

namespace assetgen::synth {

enum class Wave { Sine, Triangle, Soft };  // Soft: a sine with two quiet overtones (bell-like)

struct Envelope {
    double attack = 0.005;   // seconds to full level
    double decay = 0.2;      // time constant of the exponential fall after the attack
    double release = 0.01;   // fade to silence at the very end of the note
};

class Track {
public:
    Track(int sampleRate, double seconds);

    int rate() const { return rate_; }
    std::vector<double>& samples() { return samples_; }
    const std::vector<double>& samples() const { return samples_; }

    // A tone from f0 to f1 (exponential sweep) with vibrato (rate hertz, depth in semitones).
    void tone(double start, double duration, Wave wave, double f0, double f1, double amplitude,
              const Envelope& envelope, double vibratoRate = 0, double vibratoDepth = 0);
    // Noise through a low-pass whose cutoff moves from c0 to c1 (and a high-pass at highPass).
    void noise(double start, double duration, double amplitude, double c0, double c1, const Envelope& envelope,
               uint32_t seed, double highPass = 0);

    // Scales so the loudest sample reaches peak.
    void normalize(double peak);
    // Short fades at both ends so the sound starts and stops without a click.
    void fadeEdges(double seconds);
    // A plate-like reverb mixed in at wet.
    void reverb(double wet, double roomSize);

private:
    int rate_;
    std::vector<double> samples_;
};

double midiToHz(double note);

}  // namespace assetgen::synth
