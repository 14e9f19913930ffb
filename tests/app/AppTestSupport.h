#pragma once
// Shared pieces of the application-shell tests: a fixture that leaves the
// scene runner and the shell's singletons clean around each test, a
// recorder of application events, and test layers and windows built by a
// test layer controller for chosen ids.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/AppManager.h"
#include "shell/BaseLayer.h"
#include "shell/BaseScene.h"
#include "app/LayerController.h"
#include "shell/LayerManager.h"
#include "shell/SceneManager.h"
#include "shell/WindowLayer.h"
#include "engine/EventDispatchers.h"
#include "engine/KWEvent.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"

namespace apptest {

inline constexpr float FRAME = 1.0f / 60;

// Lines like "init", "setData" or "back:15", in the order they happened.
using Journal = std::vector<std::string>;

// Records the names of the events it is registered for.
class EventRecorder : public nsKWEngine::KWObject {
public:
    void record(nsKWEngine::KWEvent* event) { names.push_back(event->getName()); }
    void listen(const std::vector<std::string>& eventNames) {
        for (const std::string& name : eventNames)
            nsKWEngine::AppEventDispatcher::getInstance()->addEventListener(name, this, &EventRecorder::record);
    }
    ~EventRecorder() override {
        if (nsKWEngine::AppEventDispatcher::hasInstance())
            nsKWEngine::AppEventDispatcher::getInstance()->removeEventListener(this);
    }
    std::vector<std::string> names;
};

class TestLayer : public BaseLayer {
public:
    bool init() override {
        if (journal) journal->push_back("init");
        return BaseLayer::init();
    }
    void setData(void* value) override {
        data = value;
        if (journal) journal->push_back("setData");
    }
    void backButtonEvent() override {
        if (journal) journal->push_back("back:" + std::to_string(tag()));
    }
    void updateLayer(float dt) override {
        if (journal) journal->push_back("update:" + std::to_string(tag()));
        lastDt = dt;
    }
    bool onTouchBegan(frost::Touch* touch, frost::Event* event) override {
        if (journal) journal->push_back("began");
        return BaseLayer::onTouchBegan(touch, event);
    }
    void onTouchEnded(frost::Touch*, frost::Event*) override {
        if (journal) journal->push_back("ended");
    }

    Journal* journal = nullptr;
    void* data = nullptr;
    float lastDt = -1;
};

// A window as the layer manager sees it: a layer with a centred container.
class TestWindow : public TestLayer, public IWindowLayer {
public:
    bool init() override {
        if (!TestLayer::init()) return false;
        container = frost::Node::create();
        container->setAnchor({0.5f, 0.5f});
        container->setContentSize({400, 200});
        container->setPosition({384, 240});
        addChild(container);
        return true;
    }
    frost::Node* getContainer() const override { return container; }
    bool getCloseWithEffect() const override { return closeWithEffect; }
    void setCloseWithEffect(bool value) override { closeWithEffect = value; }

    frost::Node* container = nullptr;
    bool closeWithEffect = false;
};

// Builds TestLayer (ids below 9) and TestWindow (9 and up) for the ids it
// is given, the way the game's controller builds its layers; every other id
// goes to the game's table.
class TestLayerController : public LayerController {
public:
    TestLayerController(std::set<int> ids, Journal* journal) : ids(std::move(ids)), journal(journal) {}

    BaseLayer* getLayerByID(int id, void* data) override {
        if (!ids.count(id)) return LayerController::getLayerByID(id, data);
        TestLayer* layer = id >= nsLayerId::FIRST_WINDOW ? new TestWindow() : new TestLayer();
        layer->journal = journal;
        layer->init();
        layer->autorelease();
        layer->setData(data);
        ++built;
        return layer;
    }

    std::set<int> ids;
    Journal* journal;
    int built = 0;
};

// A scene that notes its own back key.
class TestScene : public BaseScene {
public:
    static TestScene* create(Journal* journal) {
        auto* scene = new TestScene();
        scene->journal = journal;
        scene->init();
        return frost::autoreleased(scene);
    }
    void backButtonEvent() override {
        if (journal) journal->push_back("back:scene");
    }
    Journal* journal = nullptr;
};

inline void destroyShellSingletons() {
    LayerManager::destroyInstance();
    SceneManager::destroyInstance();
    AppManager::destroyInstance();
    nsKWEngine::AppEventDispatcher::destroyInstance();
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner()->purge();
        destroyShellSingletons();
    }
    void TearDown() override {
        runner()->purge();
        frost::AutoreleasePool::current().drain();
        destroyShellSingletons();
    }
    static frost::SceneRunner* runner() { return frost::SceneRunner::instance(); }
    static void frames(int count, float dt = FRAME) {
        for (int i = 0; i < count; ++i) runner()->runFrame(dt);
    }
    // Makes the scene the running one (one frame).
    template <typename SceneType>
    SceneType* run(SceneType* scene) {
        runner()->runFirstScene(scene);
        frames(1);
        return scene;
    }
    // The layer manager with a controller that builds test layers for `ids`.
    TestLayerController* useTestLayers(std::set<int> ids) {
        auto* controller = new TestLayerController(std::move(ids), &journal);
        LayerManager::getInstance()->setLayerController(controller);
        return controller;
    }
    static int countTag(frost::Node* parent, int tag) {
        int found = 0;
        for (frost::Node* child : parent->children())
            if (child->tag() == tag) ++found;
        return found;
    }

    Journal journal;
};

}  // namespace apptest
