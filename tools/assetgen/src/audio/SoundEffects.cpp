/*
 * Builds short sound effects from layered tones and noise bursts and returns them as samples. A
 * table links each effect name to a length, a reverb amount and a function that adds its layers to
 * a Track. synthesizeEffect looks up the name, makes a Track of that length, runs the function,
 * then applies reverb, level and edge fades in that order. Noise seeds are fixed, so repeated
 * calls give the same samples.
 */
#include "audio/SoundEffects.h"

#include <filesystem>
#include <functional>
#include <map>

#include "audio/Synth.h"

namespace assetgen {
namespace {

using namespace synth;

constexpr double kPeak = 0.6;  // about -4.4 dBFS: leaves room when effects overlap

// For struck sounds: a 3 ms attack is quick yet avoids a click. The swell below leaves the attack
// to the caller and fades out over 50 ms instead of 20.
Envelope pluck(double decay) { return {0.003, decay, 0.02}; }
Envelope swell(double attack, double decay) { return {attack, decay, 0.05}; }

void backButton(Track& t) {
    t.tone(0.0, 0.07, Wave::Sine, 880, 860, 0.8, pluck(0.03));
    t.tone(0.06, 0.09, Wave::Sine, 620, 600, 0.8, pluck(0.04));
}

void click(Track& t) {
    t.tone(0.0, 0.06, Wave::Sine, 1250, 1100, 0.9, pluck(0.018));
    t.noise(0.0, 0.02, 0.25, 3000, 1500, pluck(0.006), 7);
}

// Two notes seven semitones apart; the second enters at 0.08 s while the first still sounds, so
// the pair is heard as one rising gesture.
void startClick(Track& t) {
    t.tone(0.0, 0.12, Wave::Soft, midiToHz(79), midiToHz(79), 0.7, pluck(0.05));
    t.tone(0.08, 0.22, Wave::Soft, midiToHz(86), midiToHz(86), 0.7, pluck(0.08));
}

void coin(Track& t) {
    t.tone(0.0, 0.09, Wave::Soft, midiToHz(83), midiToHz(83), 0.7, pluck(0.05));
    t.tone(0.07, 0.3, Wave::Soft, midiToHz(88), midiToHz(88), 0.8, pluck(0.1));
}

void death(Track& t) {
    t.tone(0.0, 0.45, Wave::Sine, 170, 45, 1.0, swell(0.004, 0.18));
    t.noise(0.0, 0.25, 0.6, 900, 120, pluck(0.06), 21);
    t.tone(0.12, 0.5, Wave::Triangle, 330, 150, 0.25, swell(0.02, 0.2));
}

void stone(Track& t) {
    t.noise(0.0, 0.22, 0.9, 1400, 200, pluck(0.05), 33);
    t.tone(0.0, 0.18, Wave::Sine, 230, 140, 0.6, pluck(0.05));
}

// f0 and f1 are the pitch sweep in hertz, c0 and c1 the noise cutoff sweep. The table calls this
// with two sets of values, the second higher throughout.
void jump(Track& t, double f0, double f1, double c0, double c1) {
    t.noise(0.0, 0.24, 0.55, c0, c1, swell(0.03, 0.09), 45, 200);
    t.tone(0.0, 0.2, Wave::Sine, f0, f1, 0.6, swell(0.01, 0.08));
}

void powerUp(Track& t) {
    const double notes[] = {72, 76, 79, 84};
    // Each note starts 0.06 s after the last but rings for 0.22 s, so the four blend into a chord.
    for (int i = 0; i < 4; ++i)
        t.tone(i * 0.06, 0.22, Wave::Triangle, midiToHz(notes[i]), midiToHz(notes[i]), 0.55, pluck(0.09));
    t.tone(0.24, 0.25, Wave::Soft, midiToHz(91), midiToHz(91), 0.3, pluck(0.12));
}

void shield(Track& t) {
    // Inharmonic partials ring like struck metal, then shimmer away.
    const double partials[][2] = {{1040, 0.5}, {1530, 0.35}, {2290, 0.25}, {3110, 0.12}};
    for (const auto& p : partials) t.tone(0.0, 0.6, Wave::Sine, p[0], p[0] * 0.97, p[1], pluck(0.18), 7, 0.15);
    t.noise(0.0, 0.15, 0.2, 6000, 2000, pluck(0.04), 58, 1500);
}

void spring(Track& t) {
    t.tone(0.0, 0.45, Wave::Sine, 180, 520, 0.9, swell(0.004, 0.2), 14, 1.2);
    // An octave above the first tone with the same vibrato, so both wobble in step and are heard
    // as one sound.
    t.tone(0.0, 0.45, Wave::Triangle, 360, 1040, 0.15, swell(0.004, 0.15), 14, 1.2);
}

void gameOver(Track& t) {
    const double notes[] = {67, 64, 60, 55};
    // The last note is held longer, sinks by half a semitone and gets vibrato. It starts at 0.78 s
    // and ends at 1.48 s, inside the recipe's 1.6 s.
    for (int i = 0; i < 4; ++i)
        t.tone(i * 0.26, i == 3 ? 0.7 : 0.3, Wave::Triangle, midiToHz(notes[i]), midiToHz(notes[i] - (i == 3 ? 0.5 : 0)),
               0.55, swell(0.01, i == 3 ? 0.35 : 0.18), 5, i == 3 ? 0.2 : 0);
}

void enemyDeath(Track& t) {
    t.noise(0.0, 0.06, 0.7, 4000, 800, pluck(0.015), 71);
    t.tone(0.02, 0.26, Wave::Triangle, 950, 210, 0.6, swell(0.005, 0.1));
}

void levelUp(Track& t) {
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i)
        t.tone(i * 0.09, 0.35, Wave::Soft, midiToHz(notes[i]), midiToHz(notes[i]), 0.5, pluck(0.14));
    // The held chord enters at 0.48 s, after the fifth note of the run has started at 0.36 s.
    for (double n : {72.0, 76.0, 79.0, 84.0}) t.tone(0.48, 0.65, Wave::Soft, midiToHz(n), midiToHz(n), 0.28, swell(0.01, 0.3));
}

void ghostWarning(Track& t) {
    t.tone(0.0, 0.9, Wave::Sine, 520, 470, 0.6, swell(0.2, 0.5), 6, 0.7);
    // The vibrato rate differs slightly from the first tone's (5.3 against 6), so the two drift in
    // and out of step.
    t.tone(0.05, 0.85, Wave::Sine, 780, 700, 0.25, swell(0.25, 0.5), 5.3, 0.8);
}

void ghostPass(Track& t) {
    t.tone(0.0, 0.7, Wave::Sine, 720, 290, 0.6, swell(0.08, 0.3), 7, 0.6);
    t.noise(0.0, 0.7, 0.2, 1200, 300, swell(0.1, 0.3), 88, 150);
}

void dash(Track& t) {
    t.noise(0.0, 0.32, 0.6, 600, 5000, swell(0.02, 0.12), 95, 300);
    t.tone(0.0, 0.3, Wave::Sine, 300, 1400, 0.4, swell(0.01, 0.12));
}

void questReward(Track& t) {
    const double notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i)
        t.tone(i * 0.08, i == 3 ? 0.55 : 0.2, Wave::Soft, midiToHz(notes[i]), midiToHz(notes[i]), 0.55,
               pluck(i == 3 ? 0.22 : 0.08));
    // The pitches cycle through 96, 99, 102, 96, 99 as a quiet glitter over the end of the run.
    for (int i = 0; i < 5; ++i) {
        const double n = 96 + (i % 3) * 3;
        t.tone(0.34 + i * 0.05, 0.12, Wave::Sine, midiToHz(n), midiToHz(n), 0.15, pluck(0.04));
    }
}

// The length must cover the last note and its reverb tail, since whatever falls past the end of
// the Track is dropped. A reverb of 0 skips that step.
struct Recipe {
    double seconds;
    std::function<void(Track&)> play;
    double reverb = 0.15;
};

const std::map<std::string, Recipe>& recipes() {
    // Built on the first call and kept, so later lookups reuse it. The keys are file names without
    // folder or extension.
    static const std::map<std::string, Recipe> table = {
        {"backbtn_01", {0.18, backButton, 0.05}},
        {"btn_01", {0.09, click, 0.0}},
        {"btn_02", {0.34, startClick, 0.1}},
        {"coin_01", {0.42, coin, 0.12}},
        {"death_01", {0.65, death, 0.1}},
        {"stone_01", {0.3, stone, 0.08}},
        {"jump_01", {0.3, [](Track& t) { jump(t, 260, 620, 500, 3200); }, 0.05}},
        {"jump_02", {0.3, [](Track& t) { jump(t, 420, 1150, 900, 6000); }, 0.05}},
        {"item_02", {0.55, powerUp, 0.15}},
        {"shield_00", {0.7, shield, 0.2}},
        {"item_spring", {0.5, spring, 0.08}},
        {"gameover", {1.6, gameOver, 0.25}},
        {"enemy_death", {0.34, enemyDeath, 0.08}},
        {"levelup", {1.3, levelUp, 0.25}},
        {"ghost_01", {1.0, ghostWarning, 0.3}},
        {"ghost_02", {0.8, ghostPass, 0.3}},
        {"dash_01", {0.4, dash, 0.1}},
        {"quest_01", {0.95, questReward, 0.22}},
    };
    return table;
}

}  // namespace

std::optional<std::vector<double>> synthesizeEffect(const std::string& path) {
    // "sound/coin_01.wav" becomes "coin_01"; the folder and extension play no part in the lookup.
    const std::string name = std::filesystem::path(path).stem().string();
    const auto found = recipes().find(name);
    if (found == recipes().end()) return std::nullopt;
    Track track(kEffectSampleRate, found->second.seconds);
    found->second.play(track);
    if (found->second.reverb > 0) track.reverb(found->second.reverb, 0.6);
    // Levelling has to follow the reverb, which changes the loudest sample. The fades come last,
    // so the first and last samples are exactly zero.
    track.normalize(kPeak);
    track.fadeEdges(0.004);
    return track.samples();
}

}  // namespace assetgen
