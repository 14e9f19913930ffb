#pragma once
// Shared set-up of the widget tests: a headless SDL backend with a real GLES
// context, the 768 x 480 design resolution, a running scene, touches
// injected through the event dispatcher (design points) and frames stepped
// with the scene runner at the fixed 1/60 s.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/base/Color.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/View.h"
#include "frost/io/FileSystem.h"
#include "frost/render/GlRenderer.h"
#include "frost/render/Image.h"
#include "frost/render/SdlBackend.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"

namespace frost::ui::test {

// Colour channels within a few steps (software rasterisers round differently).
inline bool nearColor(Rgba8 actual, Rgba8 expected) {
    constexpr int tolerance = 3;
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

inline std::string describe(Rgba8 c) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", c.r, c.g, c.b, c.a);
    return text;
}

#define EXPECT_PIXEL(actual, expected) \
    EXPECT_PRED2(::frost::ui::test::nearColor, actual, expected) << " got " << ::frost::ui::test::describe(actual)

inline constexpr Rgba8 RED{255, 0, 0, 255};
inline constexpr Rgba8 GREEN{0, 255, 0, 255};
inline constexpr Rgba8 BLUE{0, 0, 255, 255};
inline constexpr Rgba8 WHITE{255, 255, 255, 255};
inline constexpr Rgba8 BLACK{0, 0, 0, 255};

// A folder of its own for the files the tests write.
inline std::string scratchDir() {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    std::filesystem::path dir = build ? std::filesystem::path(build) / "ui-test-files"
                                      : std::filesystem::temp_directory_path() / "frost-ui-test-files";
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

// A picture in one colour, written once per name; returns its path.
inline std::string solidPng(const std::string& name, int width, int height, Rgba8 color) {
    std::vector<unsigned char> rgba;
    rgba.reserve(static_cast<size_t>(width * height * 4));
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    const std::string path = scratchDir() + name;
    const auto png = Image::encodePng(rgba.data(), width, height, false);
    EXPECT_TRUE(FileSystem::instance()->writeData(path, png.data(), png.size()));
    return path;
}

inline void writeText(const std::string& path, const std::string& text) {
    EXPECT_TRUE(FileSystem::instance()->writeData(path, reinterpret_cast<const unsigned char*>(text.data()),
                                                  text.size()));
}

class UiTest : public ::testing::Test {
protected:
    static constexpr int DESIGN_WIDTH = 768;
    static constexpr int DESIGN_HEIGHT = 480;
    static constexpr float FRAME_SECONDS = 1.0f / 60;

    void SetUp() override {
        SceneRunner* runner = SceneRunner::instance();
        runner->purge();
        backend_ = std::make_unique<SdlBackend>(SdlBackend::Mode::HEADLESS);
        ASSERT_TRUE(backend_->start(ContextAttributes{}, "frost ui test", DESIGN_WIDTH, DESIGN_HEIGHT));
        View* view = View::create("frost ui test");
        view->setDesignResolution(DESIGN_WIDTH, DESIGN_HEIGHT, ResolutionPolicy::EXACT_FIT);
        view->setFrameSize(DESIGN_WIDTH, DESIGN_HEIGHT);
        runner->setView(view);
        scene_ = Scene::create();
        runner->runFirstScene(scene_);
        frame();  // the scene enters
    }

    void TearDown() override {
        // FROST_TEST_SCREENSHOTS=1 keeps the last frame of every test as a PNG.
        if (std::getenv("FROST_TEST_SCREENSHOTS") && backend_ && backend_->renderer()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            backend_->renderer()->saveScreenshot(scratchDir() + info->test_suite_name() + "." + info->name() +
                                                 ".png");
        }
        SceneRunner::instance()->purge();
        SpriteFrameCache::instance()->removeAll();
        textureCache()->removeAll();
        if (backend_) backend_->shutdown();
        AutoreleasePool::current().drain();
    }

    Scene* scene() { return scene_; }
    GlRenderer& renderer() { return *backend_->renderer(); }
    void frame() { SceneRunner::instance()->runFrame(FRAME_SECONDS); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    Rgba8 at(float x, float y) { return renderer().pixelAtDesign({x, y}); }

    // Touch 0 in design points, straight into the event dispatcher.
    void touch(TouchPhase phase, Vec2 point, int id = 0) {
        SceneRunner::instance()->eventDispatcher()->dispatchTouch(phase, id, point);
    }
    void press(Vec2 point) { touch(TouchPhase::BEGAN, point); }
    void moveTo(Vec2 point) { touch(TouchPhase::MOVED, point); }
    void release(Vec2 point) { touch(TouchPhase::ENDED, point); }
    // A drag in `steps` moves, one frame apart, then the release.
    void drag(Vec2 from, Vec2 to, int steps) {
        press(from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            moveTo(from + (to - from) * (static_cast<float>(i) / steps));
            frame();
        }
        release(to);
    }

    std::unique_ptr<SdlBackend> backend_;
    Scene* scene_ = nullptr;  // held by the scene runner
};

}  // namespace frost::ui::test
