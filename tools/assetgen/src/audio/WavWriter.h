#pragma once
// 16-bit PCM mono WAV files.
#include <string>
#include <vector>

namespace assetgen {

// samples are -1..1 (clamped); sampleRate in hertz.
bool writeWav(const std::string& path, const std::vector<double>& samples, int sampleRate, std::string& error);

}  // namespace assetgen
