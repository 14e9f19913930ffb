#pragma once
// Shared helpers for the core tests: a fixture that leaves the scene runner
// clean around each test, a node that journals its lifecycle, and a scene that
// runs at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/Node.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/Scheduler.h"

namespace frost::coretest {

using Journal = std::vector<std::string>;

inline constexpr float FRAME = 1.0f / 60;

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { SceneRunner::instance()->purge(); }
    void TearDown() override { SceneRunner::instance()->purge(); }

    SceneRunner* runner() const { return SceneRunner::instance(); }
    Scheduler* scheduler() const { return runner()->scheduler(); }
    EventDispatcher* dispatcher() const { return runner()->eventDispatcher(); }

    // A scene made the running scene by one frame.
    Scene* startScene() {
        Scene* scene = Scene::create();
        runner()->runFirstScene(scene);
        runner()->runFrame(FRAME);
        return scene;
    }
    // What the end of a frame does to objects made so far: only what is
    // retained survives.
    static void drainPool() { AutoreleasePool::current().drain(); }
    void frames(int count, float dt = FRAME) {
        for (int i = 0; i < count; ++i) runner()->runFrame(dt);
    }
};

// A node that writes "enter:<name>", "exit:<name>", "dtor:<name>" and its
// updates into a journal, and runs optional hooks inside those steps.
class Probe : public Node {
public:
    static Probe* create(const std::string& name, std::shared_ptr<Journal> journal) {
        auto* probe = new Probe();
        probe->name = name;
        probe->journal = std::move(journal);
        return autoreleased(probe);
    }
    ~Probe() override {
        journal->push_back("dtor:" + name);
        if (onDestroy) onDestroy(this);
    }
    void onEnter() override {
        journal->push_back("enter:" + name);
        Node::onEnter();
        if (afterEnter) afterEnter(this);
    }
    void onExit() override {
        journal->push_back("exit:" + name);
        Node::onExit();
        if (afterExit) afterExit(this);
    }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
        if (onUpdate) onUpdate(this, dt);
    }
    // A selector for the scheduler tests.
    void tick(float dt) {
        ++ticks;
        tickTimes.push_back(dt);
        if (onTick) onTick(this, dt);
    }

    std::string name;
    std::shared_ptr<Journal> journal;
    std::function<void(Probe*)> afterEnter, afterExit, onDestroy;
    std::function<void(Probe*, float)> onUpdate, onTick;
    int updates = 0;
    int ticks = 0;
    float lastDt = -1;
    std::vector<float> tickTimes;
};

inline Node::Selector tickSelector() { return static_cast<Node::Selector>(&Probe::tick); }

}  // namespace frost::coretest
