// Loading all map chunks of the catalogue: converting the TMX files against
// reading the binary map files, as the first and later starts of the game
// do, and the floor of the XML layer under the TMX reader: expat alone with
// handlers that do nothing, Frost's SAX parser with a delegate that does
// nothing, and (when installed) pugixml parsing the same texts from memory
// into its DOM. The catalogue names one chunk twice; the TMX figures read
// each distinct file once. Prints the ratios of the medians after the runs
// (run with --benchmark_repetitions=5 or more; one run is its own median).
//
// The chunks are read from $FLURRIO_SOURCE_DIR/content (default: the
// repository this file lives in).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if __has_include(<pugixml.hpp>) && defined(FLURRIO_BENCH_PUGIXML)
#include <pugixml.hpp>
#define HAVE_PUGIXML 1
#endif

#include "engine/KWByteArray.h"
#include "engine/KWFileUtils.h"
#include "frost/base/Log.h"
#include "frost/io/FileSystem.h"
#include "frost/io/SaxParser.h"
#include "map/MapData.h"
#include "map/MapFile.h"
#include "map/TiledManager.h"
#include "map/TiledMapInfo.h"

namespace fs = std::filesystem;

namespace {

fs::path contentDirectory() {
    if (const char* source = std::getenv("FLURRIO_SOURCE_DIR")) return fs::path(source) / "content";
#ifdef FLURRIO_BENCH_SOURCE_DIR
    // __FILE__ may be relative to the build folder (compiler caches).
    return fs::path(FLURRIO_BENCH_SOURCE_DIR) / "content";
#endif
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

// The catalogue's chunk names, each once, in catalogue order.
const std::vector<std::string>& distinctChunks() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        std::set<std::string> seen;
        for (int index = 0; index < MapData::MAP_COUNT; ++index) {
            const std::string name = MapData::getMapPath(index);
            if (seen.insert(name).second) list.push_back(name);
        }
        return list;
    }();
    return names;
}

// The distinct chunks' texts, read once.
const std::vector<std::string>& chunkTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> list;
        for (const std::string& name : distinctChunks()) {
            std::ifstream in(frost::FileSystem::instance()->resolve(name), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            list.push_back(text.str());
        }
        return list;
    }();
    return texts;
}

// Parse and convert every distinct chunk, without writing anything.
void BM_ReadAllChunksFromTmx(benchmark::State& state) {
    useScratchDirectory();
    int chunks = 0;
    for (auto _ : state) {
        chunks = 0;
        for (const std::string& name : distinctChunks()) {
            auto* tmx = new TiledMapInfo();
            if (tmx->initWithTMXFile(name)) {
                std::unique_ptr<stMapInfo> info = TiledManager::convert(*tmx);
                chunks += info ? 1 : 0;
                benchmark::DoNotOptimize(info.get());
            }
            tmx->release();
        }
    }
    state.counters["chunks"] = chunks;
}

void XMLCALL ignoreStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL ignoreEnd(void*, const XML_Char*) {}
void XMLCALL ignoreText(void*, const XML_Char*, int) {}

// expat alone over the distinct chunks in memory, handlers that do nothing.
void BM_ExpatNoHandlerWork(benchmark::State& state) {
    const auto& texts = chunkTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            XML_Parser parser = XML_ParserCreate("UTF-8");
            XML_SetElementHandler(parser, ignoreStart, ignoreEnd);
            XML_SetCharacterDataHandler(parser, ignoreText);
            const auto ok = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
            benchmark::DoNotOptimize(ok);
            XML_ParserFree(parser);
        }
    }
    state.counters["files"] = static_cast<double>(texts.size());
}

class NothingDelegate : public frost::SaxDelegate {
public:
    void onStartElement(void*, const char*, const char**) override { ++elements; }
    void onEndElement(void*, const char*) override {}
    void onText(void*, const char*, int) override {}
    long elements = 0;
};

// Frost's SAX parser over the same texts, a delegate that only counts.
void BM_SaxParserNoDelegateWork(benchmark::State& state) {
    const auto& texts = chunkTexts();
    NothingDelegate delegate;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            frost::SaxParser parser;
            parser.init("UTF-8");
            parser.setDelegate(&delegate);
            benchmark::DoNotOptimize(parser.parseText(text.data(), text.size()));
        }
    }
    state.counters["files"] = static_cast<double>(texts.size());
}

#ifdef HAVE_PUGIXML
// The yardstick: pugixml parsing the same texts from memory into its DOM.
void BM_PugixmlDomNoDecoding(benchmark::State& state) {
    const auto& texts = chunkTexts();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
        }
    }
    state.counters["files"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_PugixmlDomNoDecoding)->Unit(benchmark::kMillisecond);
#endif

// Decode every chunk's binary file as written by the first start.
void BM_ReadAllChunksFromBinary(benchmark::State& state) {
    useScratchDirectory();
    loadCatalogue();   // writes the binary files
    int chunks = 0;
    for (auto _ : state) {
        chunks = 0;
        for (const std::string& chunk : distinctChunks()) {
            const std::string name = MapFile::nameFor(chunk);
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
BENCHMARK(BM_ExpatNoHandlerWork)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaxParserNoDelegateWork)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllChunksFromBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstStartConvertsAndWrites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaterStartReadsBinaries)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every repetition, to print the ratios of
// the medians at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred || run.iterations <= 0) continue;
            const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Iteration) seconds[run.run_name.function_name].push_back(perIteration);
            // With --benchmark_report_aggregates_only only the aggregates arrive.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                reportedMedians[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double median(const std::string& name) const {
        const auto reported = reportedMedians.find(name);
        if (reported != reportedMedians.end()) return reported->second;
        const auto it = seconds.find(name);
        if (it == seconds.end() || it->second.empty()) return 0;
        std::vector<double> sorted = it->second;
        std::sort(sorted.begin(), sorted.end());
        const size_t middle = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }
    void printRatio(const char* label, const std::string& slow, const std::string& fast) const {
        const double a = median(slow);
        const double b = median(fast);
        if (a <= 0 || b <= 0) return;
        std::printf("%s: %.1f x (medians %.3f ms against %.3f ms)\n", label, a / b, a * 1e3, b * 1e3);
    }
    std::map<std::string, std::vector<double>> seconds;
    std::map<std::string, double> reportedMedians;  // seconds
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const fs::path startDirectory = fs::current_path();
    frost::FileSystem::instance()->setSearchPaths({contentDirectory().string(), scratchDirectory().string()});
    // A log line per chunk would be measured too (FLURRIO_BENCH_LOG=1 shows them).
    if (!std::getenv("FLURRIO_BENCH_LOG")) frost::setLogSink([](const std::string&) {});

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    frost::setLogSink(nullptr);
    const std::string files = std::to_string(distinctChunks().size()) + " distinct files";
    reporter.printRatio(("TMX / binary, reading " + files).c_str(), "BM_ReadAllChunksFromTmx",
                        "BM_ReadAllChunksFromBinary");
    reporter.printRatio(("TMX reader / expat alone, " + files).c_str(), "BM_ReadAllChunksFromTmx",
                        "BM_ExpatNoHandlerWork");
    reporter.printRatio(("Frost SAX parser / expat alone, " + files).c_str(), "BM_SaxParserNoDelegateWork",
                        "BM_ExpatNoHandlerWork");
    reporter.printRatio(("TMX reader / pugixml DOM parse, " + files).c_str(), "BM_ReadAllChunksFromTmx",
                        "BM_PugixmlDomNoDecoding");
    reporter.printRatio(("expat alone / pugixml DOM parse, " + files).c_str(), "BM_ExpatNoHandlerWork",
                        "BM_PugixmlDomNoDecoding");
    reporter.printRatio("first start / later start", "BM_FirstStartConvertsAndWrites", "BM_LaterStartReadsBinaries");

    TiledManager::destroyInstance();
    fs::current_path(startDirectory);
    fs::remove_all(scratchDirectory());
    benchmark::Shutdown();
    return 0;
}
