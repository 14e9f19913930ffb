// frost_demo: one screen of Frost's sprites, labels and widgets, in a window
// or headless.
//
//   frost_demo [--headless] [--frames N] [--screenshot PATH] [--boxes PATH]
//              [--assets DIR] [--own-assets]
//
// --headless     draw offscreen (no display needed); runs 60 frames unless
//                --frames says otherwise
// --frames N     stop after N frames
// --screenshot   write the last frame (or frame 120 of an endless window
//                run) as a PNG and print where it is
// --boxes        write each element's screen box (design points, y up) as
//                "name<TAB>x<TAB>y<TAB>width<TAB>height" lines
// --assets DIR   the asset pack to use (default: the build's pack); without
//                a complete pack the demo draws its own small assets
// --own-assets   draw its own assets even when the pack is there
//
// In a window: the mouse is the touch, Escape quits.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "DemoAssets.h"
#include "DemoScene.h"
#include "frost/core/Application.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/EventListener.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/View.h"
#include "frost/io/FileSystem.h"
#include "frost/render/GlRenderer.h"
#include "frost/render/SdlBackend.h"

#ifndef FROST_DEMO_PACK_DIR
#define FROST_DEMO_PACK_DIR ""
#endif

namespace frostdemo {
namespace {

using namespace frost;

constexpr long HEADLESS_FRAMES = 60;
constexpr long WINDOW_SCREENSHOT_FRAME = 120;

struct Options {
    bool headless = false;
    long frames = -1;
    std::string screenshot;
    std::string boxes;
    std::string assets = FROST_DEMO_PACK_DIR;
    bool ownAssets = false;
};

void printUsage() {
    std::fprintf(stderr,
                 "usage: frost_demo [--headless] [--frames N] [--screenshot PATH] [--boxes PATH] [--assets DIR] "
                 "[--own-assets]\n");
}

// False (with a message) for arguments it does not understand.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--own-assets") {
            options.ownAssets = true;
        } else if (arg == "--frames" && hasValue) {
            char* end = nullptr;
            options.frames = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || options.frames <= 0) {
                std::fprintf(stderr, "frost_demo: --frames needs a positive number\n");
                return false;
            }
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--boxes" && hasValue) {
            options.boxes = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            options.assets = argv[++i];
        } else {
            std::fprintf(stderr, "frost_demo: unknown or incomplete argument \"%s\"\n", arg.c_str());
            return false;
        }
    }
    if (options.headless && options.frames < 0) options.frames = HEADLESS_FRAMES;
    return true;
}

class DemoApp : public Application {
public:
    explicit DemoApp(const Options& options) : options_(options) {}
    ~DemoApp() override { releaseAssets(assets_); }

    bool onLaunch() override {
        SceneRunner* runner = SceneRunner::instance();
        View* view = View::create("Frost demo");
        view->setDesignResolution(768, 480, ResolutionPolicy::EXACT_FIT);
        runner->setView(view);
        if (!prepareAssets(options_.assets, options_.ownAssets, assets_)) return false;
        std::printf("frost_demo: %s assets from %s\n", assets_.fromPack ? "pack" : "own", assets_.root.c_str());
        FileSystem::instance()->addSearchPath(assets_.root, true);
        DemoScene* scene = DemoScene::create(assets_);
        if (!scene) return false;
        if (GlRenderer* gl = GlRenderer::from(runner->renderer()))
            gl->setClearColor({DemoScene::BACKGROUND[0], DemoScene::BACKGROUND[1], DemoScene::BACKGROUND[2], 1});
        KeyboardListener* keys = KeyboardListener::create();
        keys->onKeyReleased = [](KeyCode key, Event*) {
            if (key == KeyCode::BACK) SceneRunner::instance()->end();
        };
        runner->eventDispatcher()->addForNode(keys, scene);
        runner->runFirstScene(scene);
        return true;
    }

    // After a loop turn: the screenshot and the boxes, once.
    void afterFrame(long turn) {
        const long shotFrame = options_.frames > 0 ? options_.frames : WINDOW_SCREENSHOT_FRAME;
        if (turn != shotFrame) return;
        if (!options_.screenshot.empty()) writeScreenshot();
        if (!options_.boxes.empty()) writeBoxes();
    }

private:
    void writeScreenshot() {
        SceneRunner* runner = SceneRunner::instance();
        GlRenderer* gl = GlRenderer::from(runner->renderer());
        Node* scene = runner->runningScene();
        if (!gl || !scene) {
            std::fprintf(stderr, "frost_demo: nothing drawn, no screenshot\n");
            return;
        }
        // The frame was presented already; draw it once more so the read-back
        // sees it whatever the window system did with the buffer.
        gl->beginFrame();
        scene->visit(gl, AffineTransform::identity(), false);
        gl->endFrame();
        if (gl->saveScreenshot(options_.screenshot)) {
            std::printf("frost_demo: screenshot written to %s\n", options_.screenshot.c_str());
        } else {
            std::fprintf(stderr, "frost_demo: the screenshot could not be written to %s\n", options_.screenshot.c_str());
        }
    }

    void writeBoxes() {
        auto* scene = dynamic_cast<DemoScene*>(SceneRunner::instance()->runningScene());
        if (!scene || !FileSystem::instance()->writeText(options_.boxes, scene->describeBoxes()))
            std::fprintf(stderr, "frost_demo: the element boxes could not be written to %s\n", options_.boxes.c_str());
    }

    const Options& options_;
    DemoAssets assets_;
};

}  // namespace
}  // namespace frostdemo

int main(int argc, char** argv) {
    using namespace frostdemo;
    Options options;
    if (!parseOptions(argc, argv, options)) {
        printUsage();
        return 2;
    }
    frost::SdlBackend backend(options.headless ? frost::SdlBackend::Mode::HEADLESS : frost::SdlBackend::Mode::WINDOW);
    auto app = std::make_unique<DemoApp>(options);
    frost::RunOptions run;
    run.maxFrames = options.frames;
    run.title = "Frost demo";
    run.afterFrame = [&app](long turn) { app->afterFrame(turn); };
    const int code = app->run(backend, run);
    app.reset();
    return code;
}
