#pragma once
// The background music: a gentle 32-second loop (12 bars at 90 beats per
// minute in A minor: Am F C G), bells over a soft pad, bass and a light shaker.
#include <vector>

namespace assetgen {

inline constexpr int kMusicSampleRate = 44100;

// Samples of exactly one loop; the end flows into the start (the loop's
// beginning already carries the reverb tails and ringing notes of its end).
std::vector<double> composeMusic();

}  // namespace assetgen
