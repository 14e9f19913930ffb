#include "audio/Music.h"

#include <algorithm>
#include <cstdint>

#include "audio/Synth.h"

namespace assetgen {
namespace {

using namespace synth;

constexpr double kBeat = 60.0 / 90.0;  // seconds
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 12;
constexpr double kLoop = kBars * kBeatsPerBar * kBeat;  // 32 seconds

struct Note {
    double beat;      // from the start of its bar
    int midi;
    double length;    // beats
};

// Chord roots of the four-bar progression Am F C G, with their triads.
const int kChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};

const std::vector<Note> kMelodyA[4] = {
    {{0, 76, 1}, {1, 81, 1}, {2, 79, 0.5}, {2.5, 76, 0.5}, {3, 74, 1}},
    {{0, 72, 1.5}, {1.5, 74, 0.5}, {2, 76, 1}, {3, 72, 1}},
    {{0, 67, 1}, {1, 72, 1}, {2, 76, 1}, {3, 79, 1}},
    {{0, 79, 1.5}, {1.5, 76, 0.5}, {2, 74, 2}},
};
const std::vector<Note> kMelodyB[4] = {
    {{0, 81, 1}, {1, 84, 1}, {2, 83, 1}, {3, 79, 1}},
    {{0, 77, 1}, {1, 76, 1}, {2, 72, 1}, {3, 74, 1}},
    {{0, 76, 1.5}, {1.5, 79, 0.5}, {2, 84, 2}},
    {{0, 83, 1}, {1, 79, 1}, {2, 74, 2}},
};
// The last bar walks down to lead back into the first.
const std::vector<Note> kTurnaround = {{0, 79, 1}, {1, 76, 1}, {2, 74, 1}, {3, 71, 1}};

void bell(Track& t, double at, int midi, double beats, double amplitude) {
    const double f = midiToHz(midi);
    t.tone(at, beats * kBeat + 0.9, Wave::Soft, f, f, amplitude, {0.004, 0.55, 0.3});
}

void renderLoop(Track& t, double offset) {
    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = offset + bar * kBeatsPerBar * kBeat;
        const int* chord = kChords[bar % 4];
        // Pad: the triad, swelling in and out over the bar.
        for (int i = 0; i < 3; ++i) {
            const double f = midiToHz(chord[i]);
            t.tone(barStart, kBeatsPerBar * kBeat + 0.4, Wave::Sine, f, f, 0.07, {0.5, 3.0, 0.6}, 0.3, 0.06);
            t.tone(barStart, kBeatsPerBar * kBeat + 0.4, Wave::Sine, f * 1.003, f * 1.003, 0.04, {0.6, 3.0, 0.6});
        }
        // Bass: root on beat one, fifth on beat three.
        t.tone(barStart, 2 * kBeat, Wave::Triangle, midiToHz(chord[0] - 12), midiToHz(chord[0] - 12), 0.22,
               {0.01, 0.9, 0.1});
        t.tone(barStart + 2 * kBeat, 2 * kBeat, Wave::Triangle, midiToHz(chord[0] - 5), midiToHz(chord[0] - 5), 0.18,
               {0.01, 0.9, 0.1});
        // Celesta arpeggio in eighths.
        const int pattern[8] = {0, 2, 1, 2, 3, 2, 1, 2};
        for (int step = 0; step < 8; ++step) {
            const int degree = pattern[step];
            const int midi = degree == 3 ? chord[0] + 12 : chord[degree];
            bell(t, barStart + step * kBeat / 2, midi + 12, 0.5, 0.06);
        }
        // Melody: section A, B, then A again with the turnaround.
        const std::vector<Note>& melody =
            bar == kBars - 1 ? kTurnaround : (bar / 4 == 1 ? kMelodyB[bar % 4] : kMelodyA[bar % 4]);
        for (const Note& n : melody) bell(t, barStart + n.beat * kBeat, n.midi, n.length, 0.2);
        // Light percussion: a soft kick on one and three, a shaker on the off-beats.
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            const double at = barStart + beat * kBeat;
            if (beat % 2 == 0) t.tone(at, 0.18, Wave::Sine, 110, 45, 0.2, {0.002, 0.06, 0.02});
            t.noise(at + kBeat / 2, 0.05, 0.05, 9000, 7000, {0.004, 0.015, 0.01},
                    static_cast<uint32_t>(1000 + bar * 8 + beat), 4000);
        }
    }
}

}  // namespace

std::vector<double> composeMusic() {
    // Two loops back to back plus room for tails: the second loop then carries
    // the tails of the first at its start, which is what a looping player hears.
    Track track(kMusicSampleRate, 2 * kLoop + 3);
    renderLoop(track, 0);
    renderLoop(track, kLoop);
    track.reverb(0.3, 1.0);
    const size_t start = static_cast<size_t>(kLoop * kMusicSampleRate);
    const size_t length = start;
    std::vector<double> loop(track.samples().begin() + static_cast<long>(start),
                             track.samples().begin() + static_cast<long>(start + length));
    double loudest = 0;
    for (double s : loop) loudest = std::max(loudest, s < 0 ? -s : s);
    if (loudest > 0)
        for (double& s : loop) s *= 0.7 / loudest;
    return loop;
}

}  // namespace assetgen
