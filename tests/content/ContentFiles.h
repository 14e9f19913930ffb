#pragma once
// Where the committed content lives, and the lists the game expects of it.
#include <string>
#include <vector>

namespace content_test {

// The repository root, from FLURRIO_SOURCE_DIR (set by the test runner);
// empty when unset.
std::string sourceDir();

// content/ under the repository root, ending with "/".
std::string contentDir();

// Whole file as text; empty when it cannot be read.
std::string readFile(const std::string& path);

// The 64 distinct map chunks of the catalogue, in loading order (the loader
// reads "tiled/fever_snow.tmx" a second time; it is listed once here).
const std::vector<std::string>& chunkNames();

}  // namespace content_test
