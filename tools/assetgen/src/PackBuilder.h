#pragma once
// Builds the whole pack from the manifest: every sheet, image, bitmap font,
// the TTF and its licence note, the sound effects and the music's WAV, and
// the review contact sheets. Independent items are made on worker threads;
// each one writes its own files, so the output does not depend on the order.
#include <string>

namespace assetgen {

struct PackOptions {
    std::string manifestPath;
    std::string packRoot;         // the pack root, e.g. build/assets
    std::string contactDir;       // contact sheets; none when empty
    std::string fontPath;         // DejaVu Sans Bold
    std::string fontLicensePath;  // its licence text, copied into the pack
    std::string musicWavPath;     // the music as WAV, for the MP3 encoder; none when empty
    int jobs = 0;                 // worker threads; 0 = one per core, at most 4
};

// False (with every failure logged) when any item could not be made.
bool buildPack(const PackOptions& options);

}  // namespace assetgen
