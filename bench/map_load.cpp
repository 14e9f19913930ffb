// Loading all map chunks of the catalogue: converting the TMX files against
// reading the binary map files, as the first and later starts of the game
// do. Prints the ratio after the runs.
//
// The chunks are read from $FLURRIO_SOURCE_DIR/content (default: the
// repository this file lives in).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/KWByteArray.h"
#include "engine/KWFileUtils.h"
#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "map/MapData.h"
#include "map/MapFile.h"
#include "map/TiledManager.h"
#include "map/TiledMapInfo.h"

namespace fs = std::filesystem;

namespace {

fs::path contentDirectory() {
    if (const char* source = std::getenv("FLURRIO_SOURCE_DIR")) return fs::path(source) / "content";
    return fs::path(__FILE__).parent_path().parent_path() / "content";
}

// A folder of our own, emptied between runs. The benchmark runs from it:
// converted chunks are written to its "map/" folder, and it is searched
// after the content folder, so a later start finds them there.
const fs::path& scratchDirectory() {
    static const fs::path directory = fs::temp_directory_path() / ("flurrio_bench_map_" + std::to_string(::getpid()));
    return directory;
}

void useScratchDirectory() {
    fs::remove_all(scratchDirectory());
    fs::create_directories(scratchDirectory() / "map");
    fs::current_path(scratchDirectory());
    frost::FileSystem::instance()->setWritablePath((scratchDirectory() / "data").string());
}

void loadCatalogue() {
    TiledManager::destroyInstance();
    TiledManager* maps = TiledManager::getInstance();
    for (int index = 0; index < MapData::MAP_COUNT; ++index) maps->readMAP(MapData::getMapPath(index));
}

// Parse and convert every chunk, without writing anything.
void BM_ReadAllChunksFromTmx(benchmark::State& state) {
    useScratchDirectory();
    int chunks = 0;
    for (auto _ : state) {
        chunks = 0;
        for (int index = 0; index < MapData::MAP_COUNT; ++index) {
            auto* tmx = new TiledMapInfo();
            if (tmx->initWithTMXFile(MapData::getMapPath(index))) {
                std::unique_ptr<stMapInfo> info = TiledManager::convert(*tmx);
                chunks += info ? 1 : 0;
                benchmark::DoNotOptimize(info.get());
            }
            tmx->release();
        }
    }
    state.counters["chunks"] = chunks;
}

// Decode every chunk's binary file as written by the first start.
void BM_ReadAllChunksFromBinary(benchmark::State& state) {
    useScratchDirectory();
    loadCatalogue();   // writes the binary files
    int chunks = 0;
    for (auto _ : state) {
        chunks = 0;
        for (int index = 0; index < MapData::MAP_COUNT; ++index) {
            const std::string name = MapFile::nameFor(MapData::getMapPath(index));
            std::unique_ptr<nsKWEngine::KWByteArray> bytes(nsKWEngine::KWFileUtils::readByteArrayFile(name, false));
            std::unique_ptr<stMapInfo> info = bytes ? MapFile::read(*bytes) : nullptr;
            chunks += info ? 1 : 0;
            benchmark::DoNotOptimize(info.get());
        }
    }
    state.counters["chunks"] = chunks;
}

// The whole first start (convert and write) and a later start (read the
// binary files), through the cache as the loading screen uses it.
void BM_FirstStartConvertsAndWrites(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        useScratchDirectory();
        state.ResumeTiming();
        loadCatalogue();
    }
    state.counters["cached"] = static_cast<double>(TiledManager::getInstance()->getMapInfoCount());
}

void BM_LaterStartReadsBinaries(benchmark::State& state) {
    useScratchDirectory();
    loadCatalogue();
    for (auto _ : state) loadCatalogue();
    state.counters["cached"] = static_cast<double>(TiledManager::getInstance()->getMapInfoCount());
}

BENCHMARK(BM_ReadAllChunksFromTmx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllChunksFromBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstStartConvertsAndWrites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterStartReadsBinaries)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every run, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio(const char* label, const std::string& slow, const std::string& fast) const {
        const auto a = seconds.find(slow);
        const auto b = seconds.find(fast);
        if (a == seconds.end() || b == seconds.end() || b->second <= 0) return;
        std::printf("%s: %.1f x (%.3f ms against %.3f ms)\n", label, a->second / b->second, a->second * 1e3,
                    b->second * 1e3);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const fs::path startDirectory = fs::current_path();
    frost::FileSystem::instance()->setSearchPaths({contentDirectory().string(), scratchDirectory().string()});
    // A log line per chunk would be measured too.
    frost::setLogSink([](const std::string&) {});

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    frost::setLogSink(nullptr);
    reporter.printRatio("TMX / binary, reading all 65 chunks", "BM_ReadAllChunksFromTmx", "BM_ReadAllChunksFromBinary");
    reporter.printRatio("first start / later start", "BM_FirstStartConvertsAndWrites", "BM_LaterStartReadsBinaries");

    TiledManager::destroyInstance();
    fs::current_path(startDirectory);
    fs::remove_all(scratchDirectory());
    benchmark::Shutdown();
    return 0;
}
