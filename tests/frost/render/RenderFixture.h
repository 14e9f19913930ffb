#pragma once
// Shared set-up of the render tests: a headless SDL backend with a real GLES
// context (offscreen driver), a view with the 768 x 480 design resolution and
// a running scene to put nodes in. Pixels are read back after a frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/base/Color.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/View.h"
#include "frost/io/FileSystem.h"
#include "frost/render/GlRenderer.h"
#include "frost/render/Image.h"
#include "frost/render/SdlBackend.h"

namespace frost::test {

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
    EXPECT_PRED2(::frost::test::nearColor, actual, expected) << " got " << ::frost::test::describe(actual)

// A folder of its own for files a test writes (PNGs, sheets).
inline std::string scratchDir() {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    std::filesystem::path dir = build ? std::filesystem::path(build) / "render-test-files"
                                      : std::filesystem::temp_directory_path() / "frost-render-test-files";
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

// Writes straight-alpha RGBA pixels (top row first) as a PNG file.
inline std::string writePng(const std::string& name, int width, int height, const std::vector<unsigned char>& rgba) {
    const std::string path = scratchDir() + name;
    const auto png = Image::encodePng(rgba.data(), width, height, false);
    EXPECT_FALSE(png.empty());
    EXPECT_TRUE(FileSystem::instance()->writeData(path, png.data(), png.size()));
    return path;
}

inline void appendPixel(std::vector<unsigned char>& rgba, Rgba8 c) {
    rgba.push_back(c.r);
    rgba.push_back(c.g);
    rgba.push_back(c.b);
    rgba.push_back(c.a);
}

// A picture in one colour.
inline std::string writeSolidPng(const std::string& name, int width, int height, Rgba8 color) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < width * height; ++i) appendPixel(rgba, color);
    return writePng(name, width, height, rgba);
}

// "f" + number, the frame names of the generated sheets.
inline std::string numberedName(const char* prefix, int number) {
    std::string name = prefix;
    name += std::to_string(number);
    return name;
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr int DESIGN_WIDTH = 768;
    static constexpr int DESIGN_HEIGHT = 480;

    void SetUp() override { startWindow(DESIGN_WIDTH, DESIGN_HEIGHT); }

    void TearDown() override {
        // FROST_TEST_SCREENSHOTS=1 keeps the last frame of every test as a PNG
        // in the scratch folder, to look at what a test saw.
        if (std::getenv("FROST_TEST_SCREENSHOTS") && backend_ && backend_->renderer()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            backend_->renderer()->saveScreenshot(scratchDir() + info->test_suite_name() + "." + info->name() + ".png");
        }
        SceneRunner::instance()->purge();
        if (backend_) backend_->shutdown();
        AutoreleasePool::current().drain();
    }

    // (Re)starts the backend with a window of that many pixels.
    void startWindow(int widthPixels, int heightPixels) {
        SceneRunner* runner = SceneRunner::instance();
        runner->purge();
        if (backend_) backend_->shutdown();
        backend_ = std::make_unique<SdlBackend>(SdlBackend::Mode::HEADLESS);
        ASSERT_TRUE(backend_->start(ContextAttributes{}, "frost render test", widthPixels, heightPixels));
        View* view = View::create("frost render test");
        view->setDesignResolution(DESIGN_WIDTH, DESIGN_HEIGHT, ResolutionPolicy::EXACT_FIT);
        view->setFrameSize(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
        runner->setView(view);
        scene_ = Scene::create();
        runner->runFirstScene(scene_);
    }

    GlRenderer& renderer() { return *backend_->renderer(); }
    Scene* scene() { return scene_; }
    void frame() { SceneRunner::instance()->runFrame(1.0f / 60); }
    Rgba8 at(float x, float y) { return renderer().pixelAtDesign({x, y}); }

    std::unique_ptr<SdlBackend> backend_;
    Scene* scene_ = nullptr;  // held by the scene runner
};

}  // namespace frost::test
