/*
 * Finds the content folder through an environment variable, reads files from it in one piece and
 * builds the fixed list of chunk names that the content tests load.
 */
#include "content/ContentFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace content_test {

std::string sourceDir() {
    const char* dir = std::getenv("FLURRIO_SOURCE_DIR");
    return dir ? std::string(dir) : std::string();
}

std::string contentDir() { return sourceDir() + "/content/"; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Callers cannot tell an unreadable file from an empty one, as both give an empty string.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::vector<std::string>& chunkNames() {
    // Built on the first call and shared by reference afterwards. The count is 1 + 5 + 19 + 15 +
    // 14 + 5 + 5 = 64, and numbering starts at zero, so the first series runs from 00_000 to
    // 00_004.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{"startmap"};
        auto series = [&n](const char* prefix, int count) {
            for (int i = 0; i < count; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "%s%03d", prefix, i);
                n.emplace_back(name);
            }
        };
        series("00_", 5);
        series("01_", 19);
        series("02_", 15);
        series("03_", 14);
        for (const char* fever : {"fever_snow", "fever_fever", "fever_run", "fever_front", "fever_back"})
            n.emplace_back(fever);
        series("fever_", 5);
        return n;
    }();
    return names;
}

}  // namespace content_test
