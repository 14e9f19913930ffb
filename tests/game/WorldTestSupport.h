#pragma once
// Shared pieces of the world-object tests: a fixture with a running scene on
// the fixed 1/60 s clock whose animation cache and sprite-frame cache hold the
// real asset pack's sheets (registered as the loading screen does it: the
// descriptions first, then the sheet), and test subclasses that record what
// the node hooks are told.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/base/Log.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/io/FileSystem.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"
#include "game/SpriteNode.h"
#include "resource/KWAnimationCache.h"
#include "resource/ResourceHelper.h"

namespace worldtest {

inline constexpr float FRAME = 1.0f / 60;

// The generated asset pack of this build, or "" when it was not built.
inline std::string assetPackRoot() {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    if (!build) return "";
    const std::filesystem::path root = std::filesystem::path(build) / "assets";
    return std::filesystem::exists(root / "plist" / "o_tile.plist") ? root.string() : "";
}

// The sheets the world objects play.
inline const std::vector<std::string>& worldSheets() {
    static const std::vector<std::string> sheets{
        "plist/c_tavo.plist",  "plist/c_keffa.plist", "plist/c_oak.plist",   "plist/c_thorn.plist",
        "plist/c_tower.plist", "plist/c_ghost.plist", "plist/c_cloud.plist", "plist/c_fly.plist",
        "plist/o_tile.plist",  "plist/o_item.plist",  "plist/e_effect.plist"};
    return sheets;
}

inline void clearCaches() {
    KWAnimationCache::destroyInstance();
    frost::SpriteFrameCache::instance()->removeAll();
    frost::textureCache()->removeAll();
}

// Records the hook calls of SpriteNode.
class RecordingSpriteNode : public SpriteNode {
public:
    struct Event {
        std::string motion;
        _enAnimationEventType type;
        int playCount;
    };

    static RecordingSpriteNode* create() {
        auto* created = new RecordingSpriteNode();
        if (!created->node()) {
            delete created;
            return nullptr;
        }
        return frost::autoreleased(created);
    }

    void changeMotionEntryName(const std::string& oldName, const std::string& newName) override {
        changes.push_back(oldName + ">" + newName);
    }
    void onAnimationStateEvent(SpriteAnimationNode*, const std::string& motionName, int,
                               _enAnimationEventType eventType, int playCount) override {
        events.push_back({motionName, eventType, playCount});
    }
    // Motion numbers 0 and 1 name two motions of the spring.
    std::string motionToString(int motion) override {
        if (motion == 0) return "t_idle";
        if (motion == 1) return "t_action";
        return "";
    }

    std::vector<std::string> changes;
    std::vector<Event> events;
};

// A running scene with the pack's sheets loaded; tests that need the pack
// skip when this build has none.
class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner()->purge();
        clearCaches();
        scene = frost::Scene::create();
        runner()->runFirstScene(scene);
        runner()->runFrame(FRAME);
        packRoot = assetPackRoot();
        if (packRoot.empty()) return;
        frost::FileSystem* files = frost::FileSystem::instance();
        savedSearchPaths = files->searchPaths();
        files->setSearchPaths({packRoot});
        for (const std::string& sheet : worldSheets()) {
            ResourceHelper::parseResource(sheet);
            frost::SpriteFrameCache::instance()->addSheet(sheet);
        }
    }
    void TearDown() override {
        runner()->purge();
        frost::AutoreleasePool::current().drain();
        clearCaches();
        if (!packRoot.empty()) frost::FileSystem::instance()->setSearchPaths(savedSearchPaths);
    }
    bool havePack() const { return !packRoot.empty(); }
    static frost::SceneRunner* runner() { return frost::SceneRunner::instance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) runner()->runFrame(FRAME);
    }

    frost::Scene* scene = nullptr;  // held by the scene runner
    std::string packRoot;
    std::vector<std::string> savedSearchPaths;
};

#define SKIP_WITHOUT_PACK() \
    if (!havePack()) GTEST_SKIP() << "no asset pack in this build (build the asset_pack target)"

}  // namespace worldtest
