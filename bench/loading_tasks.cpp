// The loading screen's own work: the game booted headless (a real GLES
// context on the software renderer, this build's asset pack, a scratch save
// folder), then the loading screen's real task list queued and run task by
// task, as fast as it goes, with every cache emptied before each pass. Each
// task's load is timed from its start report to its end report (what the
// loading bar waits for in that frame), summed by kind:
//   sounds     the sound effects, preloaded
//   functions  the data tables and the save files
//   images     the background pictures
//   sheets     the sprite sheets (plist parse, PNG decode, premultiply, upload)
//   maps       the map chunks (a packaged .map file, or the TMX conversion)
//   queue      filling the queue: the run's sheets are read into the cache
//              right then, outside any task
// Prints each pass and the median per kind over the passes; the five
// slowest tasks of the median pass; and, for the sheets, how their time
// splits between the plist, the PNG decode and the upload.
//
//   taskset -c 6 build/<folder>/bench/bench_loading_tasks [passes]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/AppStartHook.h"
#include "app/GameApplication.h"
#include "engine/Logger.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/base/Log.h"
#include "frost/core/View.h"
#include "frost/io/FileSystem.h"
#include "frost/render/Image.h"
#include "frost/render/SdlBackend.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"
#include "lobby/LoadingLayer.h"
#include "lobby/LoadingTasks.h"
#include "map/TiledManager.h"
#include "resource/ResourceLoader.h"
#include "resource/ResourceLoaderTasks.h"
#include "shell/AppData.h"

#ifndef FLURRIO_BENCH_ASSET_DIR
#define FLURRIO_BENCH_ASSET_DIR ""
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr float FRAME = 1.0f / 60;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const char* kindOf(const ResourceLoader::LoadTask* task) {
    if (dynamic_cast<const ResourceLoader::EffectTask*>(task)) return "sounds";
    if (dynamic_cast<const ResourceLoader::MusicTask*>(task)) return "sounds";
    if (dynamic_cast<const ResourceLoader::FunctionTask*>(task)) return "functions";
    if (dynamic_cast<const ResourceLoader::ImageLoadTask*>(task)) return "images";
    if (dynamic_cast<const ResourceLoader::ZwoptexLoadTask*>(task)) return "sheets";
    if (dynamic_cast<const ResourceLoader::TiledMapTask*>(task)) return "maps";
    return "other";
}

struct TaskTime {
    std::string name;
    const char* kind;
    double ms;
};

// The loading screen with a stop watch on each task; the end of the list
// goes nowhere (the lobby is not asked for).
class TimedLoadingLayer : public LoadingLayer {
public:
    void onResourceLoadingProgressStart(const std::string& name, float progress, float delta) override {
        LoadingLayer::onResourceLoadingProgressStart(name, progress, delta);
        index_ = loader->getNextIndex();
        start_ = Clock::now();
    }
    void onResourceLoadingProgressEnd(const std::string& name, float progress, float delta) override {
        const double ms = msSince(start_);
        const ResourceLoader::LoadTask* task = loader->getTask(static_cast<size_t>(index_));
        times.push_back({task && !task->name.empty() ? task->name : "(function)", kindOf(task), ms});
        LoadingLayer::onResourceLoadingProgressEnd(name, progress, delta);
    }
    void onResourceLoadingDone() override { finished = true; }

    std::vector<TaskTime> times;
    bool finished = false;

private:
    int index_ = 0;
    Clock::time_point start_;
};

void emptyCaches() {
    frost::SpriteFrameCache::instance()->removeAll();
    frost::textureCache()->removeAll();
    TiledManager::getInstance()->removeAllMapInfo();
}

struct Pass {
    std::map<std::string, double> byKind;
    std::vector<TaskTime> tasks;
    double total = 0;  // the tasks' own work
};

bool runPass(Pass& pass) {
    emptyCaches();
    auto* layer = new TimedLoadingLayer();
    if (!layer->init()) return false;
    const Clock::time_point queueStart = Clock::now();
    layer->loading();
    pass.byKind["queue"] = msSince(queueStart);
    ResourceLoader* loader = layer->getLoader();
    for (size_t step = 0; step < loader->getTaskCount() + 1 && !layer->finished; ++step) loader->doLoad(FRAME);
    pass.tasks = layer->times;
    for (const TaskTime& t : pass.tasks) {
        pass.byKind[t.kind] += t.ms;
        pass.total += t.ms;
    }
    layer->release();
    frost::AutoreleasePool::current().drain();
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Where a sheet's time goes: its plist and picture read and decoded alone,
// and the upload of the decoded pixels.
void splitSheets() {
    double plist = 0, decode = 0, upload = 0;
    const std::vector<std::string>* lists[] = {&nsLoadingTasks::objectSheets(), &nsLoadingTasks::interfaceSheets()};
    for (const auto* list : lists) {
        for (const std::string& sheet : *list) {
            emptyCaches();
            Clock::time_point start = Clock::now();
            const frost::ValueMap parsed = frost::FileSystem::instance()->readPropertyList(sheet);
            plist += msSince(start);
            std::string png = sheet.substr(0, sheet.size() - 6) + ".png";
            start = Clock::now();
            frost::Image image;
            if (!image.initWithFile(png)) continue;
            decode += msSince(start);
            start = Clock::now();
            auto* texture = new frost::Texture();
            texture->initFromImage(&image);
            upload += msSince(start);
            texture->release();
        }
    }
    std::printf("sheets split: plist read+parse %.1f ms, PNG read+decode+premultiply %.1f ms, upload %.1f ms\n", plist,
                decode, upload);
}

}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    nsKWEngine::Logger::getInstance()->setLevel(2);
    frost::setLogSink([](const std::string&) {});  // the lines of 125 tasks are not the measurement
    const std::filesystem::path assets = FLURRIO_BENCH_ASSET_DIR;
    if (!std::filesystem::exists(assets / "plist" / "o_tile.plist")) {
        std::fprintf(stderr, "no asset pack at %s\n", assets.c_str());
        return 1;
    }
    frost::FileSystem* files = frost::FileSystem::instance();
    files->setSearchPaths({assets.string()});
    const auto saves = std::filesystem::temp_directory_path() / ("flurrio-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(saves);
    files->setWritablePath(saves.string() + "/");
    // The TMX writer aims at map/ under the current directory: a scratch one,
    // so a conversion (a pack without baked chunks) leaves nothing behind.
    std::filesystem::current_path(saves);

    frost::SdlBackend backend{frost::SdlBackend::Mode::HEADLESS};
    GameApplication* app = flurrioAppStart();
    app->initContextAttributes();
    if (!backend.start(frost::View::contextAttributes(), "bench", 768, 480) || !app->onLaunch()) {
        std::fprintf(stderr, "the game does not start\n");
        return 1;
    }

    std::vector<Pass> all(static_cast<size_t>(passes));
    for (int i = 0; i < passes; ++i) {
        if (!runPass(all[static_cast<size_t>(i)])) return 1;
        const Pass& p = all[static_cast<size_t>(i)];
        std::printf("pass %d: %zu tasks, %.1f ms:", i + 1, p.tasks.size(), p.total);
        for (const auto& [kind, ms] : p.byKind) std::printf(" %s %.1f", kind.c_str(), ms);
        std::printf("\n");
    }

    std::printf("\nmedian of %d passes (ms)\n", passes);
    for (const char* kind : {"sounds", "functions", "images", "sheets", "maps", "queue"}) {
        std::vector<double> values;
        for (const Pass& p : all) values.push_back(p.byKind.count(kind) ? p.byKind.at(kind) : 0);
        std::printf("  %-10s %8.1f\n", kind, median(values));
    }
    std::vector<double> totals;
    for (const Pass& p : all) totals.push_back(p.total);
    const double total = median(totals);
    std::printf("  %-10s %8.1f   (the tasks' own work; queue not included)\n", "tasks", total);

    const Pass* middle = &all.front();
    for (const Pass& p : all)
        if (p.total == total) middle = &p;
    std::vector<TaskTime> slowest = middle->tasks;
    std::sort(slowest.begin(), slowest.end(), [](const TaskTime& a, const TaskTime& b) { return a.ms > b.ms; });
    std::printf("\nslowest tasks of that pass:\n");
    for (size_t i = 0; i < std::min<size_t>(5, slowest.size()); ++i)
        std::printf("  %7.1f ms  %s\n", slowest[i].ms, slowest[i].name.c_str());
    splitSheets();

    emptyCaches();
    flurrioAppShutdown();
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(saves, ignored);
    return 0;
}
