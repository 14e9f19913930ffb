#pragma once
// Shared pieces of the interface-toolkit tests: a fixture that starts a
// running scene and leaves the scene runner clean, touches injected in
// design points, and pictures and sounds written to a folder of the tests'
// own (found through the file system's search paths).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/Touch.h"
#include "frost/io/FileSystem.h"
#include "frost/render/Image.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"

namespace uitest {

inline constexpr float FRAME = 1.0f / 60;

inline std::string scratchDir() {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    std::filesystem::path dir = build ? std::filesystem::path(build) / "ui-room-test-files"
                                      : std::filesystem::temp_directory_path() / "flurrio-ui-room-test-files";
    std::filesystem::create_directories(dir / "sound");
    return dir.string() + "/";
}

// A picture of width x height pixels whose columns cycle through `cells`
// grey levels every cellWidth pixels (so digit cells differ); returns its
// full path.
inline std::string writePng(const std::string& name, int width, int height) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto level = static_cast<unsigned char>(20 * (x / 10 % 10) + 30);
            rgba.insert(rgba.end(), {level, level, 200, 255});
        }
    const auto png = frost::Image::encodePng(rgba.data(), width, height, false);
    const std::string path = scratchDir() + name;
    EXPECT_TRUE(frost::FileSystem::instance()->writeData(path, png.data(), png.size()));
    return path;
}

inline void putLe(std::vector<char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A quiet mono 16-bit PCM tone under the scratch folder, at `name`
// ("sound/btn_01.wav").
inline void writeTone(const std::string& name, int milliseconds) {
    constexpr uint32_t rate = 22050;
    const uint32_t samples = rate * static_cast<uint32_t>(milliseconds) / 1000;
    std::vector<char> out{'R', 'I', 'F', 'F'};
    putLe(out, 36 + samples * 2, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(c);
    putLe(out, 16, 4);
    putLe(out, 1, 2);
    putLe(out, 1, 2);
    putLe(out, rate, 4);
    putLe(out, rate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    for (char c : std::string("data")) out.push_back(c);
    putLe(out, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i)
        putLe(out, static_cast<uint16_t>(static_cast<int16_t>(std::sin(i * 0.125) * 2000)), 2);
    EXPECT_TRUE(frost::FileSystem::instance()->writeData(scratchDir() + name, out.data(), out.size()));
}

class UiRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner()->purge();
        frost::FileSystem::instance()->addSearchPath(scratchDir(), true);
        scene = frost::Scene::create();
        runner()->runFirstScene(scene);
        frames(1);
    }
    void TearDown() override {
        runner()->purge();
        frost::SpriteFrameCache::instance()->removeAll();
        frost::textureCache()->removeAll();
        frost::AutoreleasePool::current().drain();
    }
    static frost::SceneRunner* runner() { return frost::SceneRunner::instance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) runner()->runFrame(FRAME);
    }
    static void touch(frost::TouchPhase phase, frost::Vec2 point) {
        runner()->eventDispatcher()->dispatchTouch(phase, 0, point);
    }
    // A tap: pressed at `down`, moved to `up` and released there.
    static void tap(frost::Vec2 down, frost::Vec2 up) {
        touch(frost::TouchPhase::BEGAN, down);
        touch(frost::TouchPhase::MOVED, up);
        touch(frost::TouchPhase::ENDED, up);
    }
    static void tap(frost::Vec2 point) { tap(point, point); }

    frost::Scene* scene = nullptr;  // held by the scene runner
};

}  // namespace uitest
