#pragma once
// Shared pieces of the animation tests: descriptions built by hand, small
// pictures and sprite sheets written to a scratch folder, an owner node that
// drives an animated sprite from its per-frame update and records its events,
// and a fixture with a running scene on the fixed 1/60 s clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/base/Log.h"
#include "frost/core/Node.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/io/FileSystem.h"
#include "frost/render/Image.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"
#include "resource/KWAnimationCache.h"
#include "resource/SpriteAnimationInfo.h"
#include "resource/SpriteAnimationNode.h"

namespace animtest {

inline constexpr float FRAME = 1.0f / 60;

// A motion of sprite frames "<prefix>0", "<prefix>1", ... with the given delays.
inline stAnimationMotionEntry* motion(const std::string& prefix, std::initializer_list<float> delays, int playLimit,
                                      std::string next = "") {
    auto* entry = new stAnimationMotionEntry(0, playLimit, std::move(next));
    int index = 0;
    for (float delay : delays)
        entry->addAnimationMotionFrame(new stAnimationMotionFrame(stAnimationMotionFrame::TYPE_SPRITE_FRAME,
                                                                  prefix + std::to_string(index++), delay));
    return entry;
}

inline stSpriteAnimationInfo* description(std::initializer_list<std::pair<const char*, stAnimationMotionEntry*>> motions) {
    auto* info = new stSpriteAnimationInfo();
    for (const auto& [name, entry] : motions) info->addAnimationMotionEntry(name, entry);
    return info;
}

// ---- files ----

inline std::string scratchDir() {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    std::filesystem::path dir = build ? std::filesystem::path(build) / "resource-test-files"
                                      : std::filesystem::temp_directory_path() / "flurrio-resource-test-files";
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

// A picture of one colour, width x height pixels; returns its full path.
inline std::string writePng(const std::string& name, int width, int height, unsigned char red) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {red, 40, 200, 255});
    const auto png = frost::Image::encodePng(rgba.data(), width, height, false);
    const std::string path = scratchDir() + name;
    EXPECT_TRUE(frost::FileSystem::instance()->writeData(path, png.data(), png.size()));
    return path;
}

// A format-2 sheet whose frames are cells of `cell` x `cell` points in one
// row, in the order given; written with its texture, returns the sheet path.
inline std::string writeSheet(const std::string& baseName, const std::vector<std::string>& frames, int cell = 8) {
    const int count = static_cast<int>(frames.size());
    writePng(baseName + ".png", cell * (count > 0 ? count : 1), cell, 90);
    std::string dict;
    for (int i = 0; i < count; ++i) {
        const std::string rect =
            "{{" + std::to_string(i * cell) + ",0},{" + std::to_string(cell) + "," + std::to_string(cell) + "}}";
        const std::string size = "{" + std::to_string(cell) + "," + std::to_string(cell) + "}";
        dict += "<key>" + frames[static_cast<size_t>(i)] + "</key><dict><key>frame</key><string>" + rect +
                "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                "<key>sourceSize</key><string>" +
                size + "</string></dict>";
    }
    const std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + dict +
        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>" +
        baseName + ".png</string></dict></dict></plist>\n";
    const std::string path = scratchDir() + baseName + ".plist";
    EXPECT_TRUE(frost::FileSystem::instance()->writeText(path, plist));
    return path;
}

// ---- the owner ----

struct RecordedEvent {
    long frame;  // scene-runner frame count when it was sent
    std::string motion;
    int frameIndex;
    _enAnimationEventType type;
    int playCount;
};

// Plays an animated child from its own per-frame update, as a world object
// does, and records what the child reports.
class AnimationOwner : public frost::Node {
public:
    using Hook = std::function<void(AnimationOwner*, const RecordedEvent&)>;

    static AnimationOwner* create(stSpriteAnimationInfo* info) {
        auto* owner = new AnimationOwner();
        owner->init();
        owner->sprite = SpriteAnimationNode::create();
        owner->addChild(owner->sprite);
        owner->sprite->setAnimationListener(owner, &AnimationOwner::onAnimationStateEvent);
        owner->sprite->setSpriteAnimationInfo(info);
        owner->enableUpdate();
        return frost::autoreleased(owner);
    }

    void update(float dt) override {
        // A hook may have removed the sprite; it is then no child any more.
        if (sprite && sprite->parent() == this) sprite->updateNode(dt);
    }

    void onAnimationStateEvent(SpriteAnimationNode*, const std::string& name, int frameIndex,
                               _enAnimationEventType type, int playCount) {
        events.push_back({frost::SceneRunner::instance()->frameCount(), name, frameIndex, type, playCount});
        if (hook) hook(this, events.back());
    }

    std::vector<RecordedEvent> eventsOf(_enAnimationEventType type) const {
        std::vector<RecordedEvent> found;
        for (const auto& event : events)
            if (event.type == type) found.push_back(event);
        return found;
    }

    SpriteAnimationNode* sprite = nullptr;  // child
    std::vector<RecordedEvent> events;
    Hook hook;
};

// A running scene, clean caches around each test.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner()->purge();
        KWAnimationCache::destroyInstance();
        frost::SpriteFrameCache::instance()->removeAll();
        frost::textureCache()->removeAll();
        scene = frost::Scene::create();
        runner()->runFirstScene(scene);
        runner()->runFrame(FRAME);
    }
    void TearDown() override {
        runner()->purge();
        frost::AutoreleasePool::current().drain();
        KWAnimationCache::destroyInstance();
        frost::SpriteFrameCache::instance()->removeAll();
        frost::textureCache()->removeAll();
    }
    static frost::SceneRunner* runner() { return frost::SceneRunner::instance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) runner()->runFrame(FRAME);
    }
    AnimationOwner* addOwner(stSpriteAnimationInfo* info) {
        AnimationOwner* owner = AnimationOwner::create(info);
        scene->addChild(owner);
        return owner;
    }

    frost::Scene* scene = nullptr;  // held by the scene runner
    // Hand-made motions name frames no sheet has; their lookups log. Tests
    // that read the log open their own capture inside this one.
    frost::LogCapture quietLog;
};

}  // namespace animtest
