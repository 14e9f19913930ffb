#pragma once
// The 18 sound effects, synthesised: short, distinct and soft-edged.
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kEffectSampleRate = 44100;

// The samples (-1..1, mono, kEffectSampleRate) of "sound/<name>.wav";
// nullopt for a name with no recipe.
std::optional<std::vector<double>> synthesizeEffect(const std::string& path);

}  // namespace assetgen
