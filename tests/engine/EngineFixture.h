#pragma once
// A fixture that leaves the scene runner clean around each test and can
// start a running scene, for the engine-layer tests that need nodes.
#include <gtest/gtest.h>

#include "frost/base/AutoreleasePool.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"

namespace enginetest {

inline constexpr float FRAME = 1.0f / 60;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { frost::SceneRunner::instance()->purge(); }
    void TearDown() override {
        frost::SceneRunner::instance()->purge();
        frost::AutoreleasePool::current().drain();
    }
    frost::SceneRunner* runner() const { return frost::SceneRunner::instance(); }
    // A scene made the running scene by one frame.
    frost::Scene* startScene() {
        frost::Scene* scene = frost::Scene::create();
        runner()->runFirstScene(scene);
        runner()->runFrame(FRAME);
        return scene;
    }
    void frames(int count, float dt = FRAME) {
        for (int i = 0; i < count; ++i) runner()->runFrame(dt);
    }
};

}  // namespace enginetest
