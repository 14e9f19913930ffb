#pragma once
// Test helpers for actions: an interval action that writes what happens to it
// into a shared journal, and a fixture with a running scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/base/Log.h"
#include "frost/core/Node.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/action/ActionManager.h"
#include "frost/core/action/IntervalAction.h"

namespace frost::actiontest {

using Journal = std::vector<std::string>;

// Records "<name>.start", "<name>.update(<t>)" (t with two decimals) and
// "<name>.stop" lines.
class ProbeAction : public IntervalAction {
public:
    static ProbeAction* create(const std::string& name, float duration, std::shared_ptr<Journal> journal) {
        auto* probe = new ProbeAction();
        probe->init(duration);
        probe->name_ = name;
        probe->journal_ = std::move(journal);
        return autoreleased(probe);
    }

    void start(Node* target) override {
        IntervalAction::start(target);
        ++starts;
        journal_->push_back(name_ + ".start");
    }
    void update(float t) override {
        lastProgress = t;
        char text[32];
        std::snprintf(text, sizeof text, ".update(%.2f)", static_cast<double>(t));
        journal_->push_back(name_ + text);
    }
    void stop() override {
        ++stops;
        journal_->push_back(name_ + ".stop");
        IntervalAction::stop();
    }
    ProbeAction* clone() const override { return create(name_, getDuration(), journal_); }

    int starts = 0;
    int stops = 0;
    float lastProgress = -1;

private:
    std::string name_;
    std::shared_ptr<Journal> journal_;
};

// A running scene on the shared scene runner, reset around every test.
class ActionTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        runner()->purge();
        journal = std::make_shared<Journal>();
        scene = Scene::create();
        runner()->runFirstScene(scene);
        runner()->runFrame(0);  // the scene enters
        ASSERT_EQ(runner()->runningScene(), scene);
    }
    void TearDown() override {
        runner()->purge();
        AutoreleasePool::current().drain();
    }

    static SceneRunner* runner() { return SceneRunner::instance(); }
    static ActionManager* actions() { return runner()->actionManager(); }
    // One action pass, without the rest of the frame.
    static void pass(float dt = kFrame) { actions()->update(dt); }
    static void passes(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) pass(dt);
    }
    // A plain node added to the running scene.
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    ProbeAction* probe(const std::string& name, float duration) { return ProbeAction::create(name, duration, journal); }
    // Journal lines since the last call.
    Journal take() {
        Journal lines;
        lines.swap(*journal);
        return lines;
    }

    std::shared_ptr<Journal> journal;
    Scene* scene = nullptr;
};

}  // namespace frost::actiontest
