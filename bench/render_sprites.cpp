// Frame cost of 1,000 sprites from one sheet at 768 x 480 on the headless
// software renderer (SDL offscreen driver, Mesa llvmpipe), and how it splits:
// visit (walking the tree and queueing quads), batching (grouping the queue)
// and GL (uploading vertices, issuing draws and waiting for the rasteriser).
//
//   build/<folder>/bench/bench_render_sprites
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/View.h"
#include "frost/io/FileSystem.h"
#include "frost/render/GlRenderer.h"
#include "frost/render/Image.h"
#include "frost/render/SdlBackend.h"
#include "frost/render/Sprite.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"

namespace {

using namespace frost;

constexpr int SPRITES = 1000;
constexpr int FRAMES_IN_SHEET = 16;

// Names run from f0 upwards and have to match the keys writeSheet() puts in the plist, because
// createFromFrame() looks frames up by this name.
std::string frameName(int index) {
    std::string name = "f";
    name += std::to_string(index);
    return name;
}

// A 64 x 64 sheet of sixteen 16 x 16 frames, written to a scratch folder.
std::string writeSheet() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "frost-bench-render";
    std::filesystem::create_directories(dir);
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Cells are numbered row by row, four to a row: x = 20, y = 35 gives 2 * 4 + 1 = 9.
            // The highest is 15, so cell * 16 peaks at 240 and both colour channels stay within a
            // byte.
            const int cell = (y / 16) * 4 + x / 16;
            // The first row and column of each cell get alpha 0, the rest 255.
            const bool edge = x % 16 == 0 || y % 16 == 0;
            for (int c : {cell * 16, 255 - cell * 16, 200, edge ? 0 : 255}) rgba.push_back(static_cast<unsigned char>(c));
        }
    const auto png = Image::encodePng(rgba.data(), 64, 64, false);
    FileSystem::instance()->writeData((dir / "bench.png").string(), png.data(), png.size());
    std::string frames;
    // Frame origins follow the same numbering as the pixels: i = 6 gives x = 6 % 4 * 16 = 32 and y
    // = 6 / 4 * 16 = 16.
    for (int i = 0; i < FRAMES_IN_SHEET; ++i)
        frames += "<key>f" + std::to_string(i) + "</key><dict><key>frame</key><string>{{" + std::to_string(i % 4 * 16) +
                  "," + std::to_string(i / 4 * 16) + "},{16,16}}</string></dict>";
    const std::string sheet = (dir / "bench.plist").string();
    FileSystem::instance()->writeText(sheet, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                                                 frames +
                                                 "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                                                 "<key>textureFileName</key><string>bench.png</string></dict></dict></plist>");
    return sheet;
}

// Boots the whole scene in its constructor and takes it down in its destructor. An early return
// leaves ok false, yet the object counts as constructed, so the destructor still runs on a
// half-built scene.
struct SpriteScene {
    SdlBackend backend{SdlBackend::Mode::HEADLESS};
    std::vector<Sprite*> sprites;  // held by the scene
    bool ok = false;

    SpriteScene() {
        SceneRunner* runner = SceneRunner::instance();
        if (!backend.start(ContextAttributes{}, "bench", 768, 480)) return;
        View* view = View::create("bench");
        view->setDesignResolution(768, 480, ResolutionPolicy::EXACT_FIT);
        runner->setView(view);
        // A sheet that yields fewer than all sixteen frames stops the set-up here, so the
        // benchmark is skipped instead of timing a different scene.
        if (SpriteFrameCache::instance()->addSheet(writeSheet()) != FRAMES_IN_SHEET) return;
        Scene* scene = Scene::create();
        for (int i = 0; i < SPRITES; ++i) {
            Sprite* s = Sprite::createFromFrame(frameName(i % FRAMES_IN_SHEET));
            // The multipliers share no factor with the screen size, so positions spread out
            // without an early repeat: i = 100 lands at (3700 % 768, 5300 % 480) = (628, 20).
            s->setPosition({float(i * 37 % 768), float(i * 53 % 480)});
            s->setRotation(float(i % 360));
            s->setScale(1 + float(i % 4) / 2);
            // Ranges from 160 to 255, so the sum never overflows the byte.
            s->setOpacity(uint8_t(160 + i % 96));
            scene->addChild(s);
            sprites.push_back(s);
        }
        runner->runFirstScene(scene);
        // One frame with no elapsed time runs before the timed loop, which keeps first-frame work
        // out of the measurements.
        runner->runFrame(0);
        backend.renderer()->setFinishEachFrame(true);
        ok = true;
    }
    ~SpriteScene() {
        SceneRunner::instance()->purge();
        backend.shutdown();
        SpriteFrameCache::instance()->removeAll();
        textureCache()->removeAll();
        // Drained last, so that anything autoreleased by the steps above is released here too.
        AutoreleasePool::current().drain();
    }
};

void reportSplit(benchmark::State& state, const FrameStats& sum, long frames) {
    // With no frames the sums are zero as well; dividing by 1 reports zeros and not NaN.
    const double n = frames > 0 ? static_cast<double>(frames) : 1;
    state.counters["visit_ms"] = sum.visitMs / n;
    state.counters["batching_ms"] = sum.batchingMs / n;
    state.counters["gl_ms"] = sum.glMs / n;
    state.counters["draw_calls"] = static_cast<double>(sum.drawCalls) / n;
    state.counters["quads"] = static_cast<double>(sum.quads) / n;
}

// Runs frames of the 1,000-sprite scene, calling `beforeFrame(scene, frame)`
// first in each, and reports the average cost split.
template <typename BeforeFrame>
void runSpriteFrames(benchmark::State& state, BeforeFrame beforeFrame) {
    SpriteScene scene;
    if (!scene.ok) {
        state.SkipWithError("no headless GL context");
        return;
    }
    GlRenderer* renderer = scene.backend.renderer();
    FrameStats sum;
    long frames = 0;
    for (auto _ : state) {
        // Runs inside the timed loop, so its cost counts in the benchmark's own time, while the
        // split below takes only what the renderer reports.
        beforeFrame(scene, frames);
        SceneRunner::instance()->runFrame(1.0f / 60);
        // These figures cover a single frame, so they are added up after each one.
        const FrameStats& f = renderer->lastFrameStats();
        sum.visitMs += f.visitMs;
        sum.batchingMs += f.batchingMs;
        sum.glMs += f.glMs;
        sum.drawCalls += f.drawCalls;
        sum.quads += f.quads;
        ++frames;
    }
    reportSplit(state, sum, frames);
}

// The still scene: what one frame of 1,000 sprites costs.
void BM_ThousandSpritesFrame(benchmark::State& state) {
    runSpriteFrames(state, [](SpriteScene&, long) {});
}
BENCHMARK(BM_ThousandSpritesFrame)->Unit(benchmark::kMillisecond);

// Every sprite moves every frame, as in a busy run.
void BM_ThousandMovingSpritesFrame(benchmark::State& state) {
    runSpriteFrames(state, [](SpriteScene& scene, long frame) {
        for (std::size_t i = 0; i < scene.sprites.size(); ++i) {
            Sprite* s = scene.sprites[i];
            // Each sprite moves one unit right per frame from its starting x and wraps at the
            // right edge: sprite 20 at frame 30 gives (740 + 30) % 768 = 2.
            s->setPosition({float((int(i) * 37 + frame) % 768), s->position().y});
            s->setRotation(s->rotation() + 1);
        }
    });
}
BENCHMARK(BM_ThousandMovingSpritesFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
