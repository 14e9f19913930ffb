// The loading screen and the title layer: the loading list in its order,
// the screen's pieces, the bar following the loader, the single move to the
// lobby, and which touches each layer claims.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/CharacterTable.h"
#include "data/LanguageTable.h"
#include "data/QuestTable.h"
#include "data/StorageManager.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/io/FileSystem.h"
#include "lobby/LoadingLayer.h"
#include "lobby/LoadingTasks.h"
#include "lobby/TitleLayer.h"
#include "map/TiledManager.h"
#include "resource/KWAnimationCache.h"
#include "resource/ResourceLoader.h"
#include "shell/BaseSceneController.h"
#include "shell/SceneManager.h"
#include "ui/KWProcessBar.h"

namespace {

// Time in these tests is counted in frames of this length: 6 frames make 0.1 s and 95 make about
// 1.58 s.
constexpr float FRAME = 1.0f / 60;

// Notes every scene asked for and builds none.
class RecordingSceneController : public BaseSceneController {
public:
    // The list stays the caller's. The fixture passes its own member, which is still there while
    // TearDown destroys the SceneManager.
    explicit RecordingSceneController(std::vector<int>* asked) : asked(asked) {}
    BaseScene* getSceneByID(int id, void*) override {
        asked->push_back(id);
        // With no scene handed back, a test can go on reading the loading layer in the same step
        // that asked for the lobby.
        return nullptr;
    }
    std::vector<int>* asked;
};

// Gives an empty string when the variable is not set or the pack was not built. One image is
// probed in place of the whole pack.
std::string assetPackRoot() {
    const char* build = std::getenv("FLURRIO_BUILD_DIR");
    if (!build) return "";
    const std::filesystem::path root = std::filesystem::path(build) / "assets";
    return std::filesystem::exists(root / "images" / "u_loding_img_bar_inner.png") ? root.string() : "";
}

class LoadingLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner()->purge();
        // Taken before useAssetPack() can replace them. The file system is shared by the whole
        // process, so TearDown puts them back for the tests that follow.
        savedPaths = frost::FileSystem::instance()->searchPaths();
        SceneManager::getInstance()->setSceneController(new RecordingSceneController(&askedScenes));
    }
    void TearDown() override {
        // The scenes go first and the pool is drained next, so nodes waiting for release are gone
        // before the managers and tables they may use.
        runner()->purge();
        frost::AutoreleasePool::current().drain();
        frost::FileSystem::instance()->setSearchPaths(savedPaths);
        SceneManager::destroyInstance();
        TiledManager::destroyInstance();
        KWAnimationCache::destroyInstance();
        StorageManager::destroyInstance();
        CharacterTable::destroyInstance();
        LanguageTable::destroyInstance();
        QuestTable::destroyInstance();
    }
    static frost::SceneRunner* runner() { return frost::SceneRunner::instance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) runner()->runFrame(FRAME);
    }
    void useAssetPack() {
        const std::string root = assetPackRoot();
        if (root.empty()) GTEST_SKIP() << "no asset pack in this build (build the asset_pack target)";
        frost::FileSystem::instance()->setSearchPaths({root});
    }
    // The scene runs one frame before the layer is added, so the first frame a test plays after
    // this call is also the layer's first. The frame counts in the tests start from there.
    LoadingLayer* enterLoadingScreen() {
        frost::Scene* scene = frost::Scene::create();
        runner()->runFirstScene(scene);
        frames(1);
        LoadingLayer* layer = LoadingLayer::create();
        scene->addChild(layer, 0, 1);
        return layer;
    }
    // Null until the layer has built its screen; the cast passes that null on, and the tests use
    // it to tell the two stages apart.
    static KWProcessBar* bar(LoadingLayer* layer) {
        return static_cast<KWProcessBar*>(layer->childByTag(LoadingLayer::TAG_PROGRESS_BAR));
    }

    std::vector<int> askedScenes;
    std::vector<std::string> savedPaths;
};

TEST_F(LoadingLayerTest, TheQueueHoldsTheWholeLoadingListInOrder) {
    LoadingLayer* layer = LoadingLayer::create();
    ASSERT_NE(layer, nullptr);
    // The layer is in no scene and no frame runs, so this call alone fills the queue. It does not
    // start the loader, as the last check confirms.
    layer->loading();
    layer->loading();  // a second call queues nothing more
    const ResourceLoader* loader = layer->getLoader();
    // Stops the test on a shorter list, since the table below reads up to index 124.
    ASSERT_EQ(loader->getTaskCount(), 125u);
    EXPECT_EQ(nsLoadingTasks::totalTaskCount(), 125);

    struct Expected {
        size_t index;
        const char* name;
    };
    // The rows pin the edges of each run of names, so an entry added or dropped anywhere shifts
    // what follows and fails. The 01 maps, for example, take 66 to 84, which is 19 entries for 000
    // to 018. fever_snow stands in the list twice, at 114 and 116.
    const Expected table[] = {
        {0, "sound/backbtn_01.wav"},   {17, "sound/quest_01.wav"},      {18, ""},
        {21, ""},                      {22, "images/b_ice_cloud_00.png"}, {29, "images/b_ice_tree_02.png"},
        {30, "plist/c_tavo.plist"},    {42, "plist/e_effect.plist"},    {43, "plist/u_num.plist"},
        {59, "plist/ui/u_record.plist"}, {60, "tiled/startmap.tmx"},    {61, "tiled/00_000.tmx"},
        {65, "tiled/00_004.tmx"},      {66, "tiled/01_000.tmx"},        {84, "tiled/01_018.tmx"},
        {85, "tiled/02_000.tmx"},      {99, "tiled/02_014.tmx"},        {100, "tiled/03_000.tmx"},
        {113, "tiled/03_013.tmx"},     {114, "tiled/fever_snow.tmx"},   {115, "tiled/fever_fever.tmx"},
        {116, "tiled/fever_snow.tmx"}, {117, "tiled/fever_run.tmx"},    {118, "tiled/fever_front.tmx"},
        {119, "tiled/fever_back.tmx"}, {120, "tiled/fever_000.tmx"},    {124, "tiled/fever_004.tmx"},
    };
    for (const Expected& row : table) EXPECT_EQ(loader->getTask(row.index)->name, row.name) << "task " << row.index;
    for (size_t i = 0; i < loader->getTaskCount(); ++i) EXPECT_EQ(loader->getTask(i)->delay, 0.0f) << "task " << i;
    EXPECT_FALSE(loader->isLoading());
}

TEST_F(LoadingLayerTest, TheScreenShowsTheLogoThenTheBarAtZeroAndStartsAfterTheLogoFades) {
    useAssetPack();
    LoadingLayer* layer = enterLoadingScreen();
    frames(1);
    ASSERT_NE(layer->childByTag(LoadingLayer::TAG_LOGO), nullptr);
    EXPECT_EQ(bar(layer), nullptr);
    EXPECT_EQ(layer->getLoader()->getTaskCount(), 0u);

    frames(6);  // past 0.1 s: the screen is built and the queue filled
    ASSERT_NE(bar(layer), nullptr);
    EXPECT_EQ(bar(layer)->getPercentValue(), 0);
    EXPECT_NE(bar(layer)->getBarPoint(), nullptr);
    // Filled but not started: 7 frames (0.117 s) have run and the loader still waits for the logo.
    EXPECT_EQ(layer->getLoader()->getTaskCount(), 125u);
    EXPECT_FALSE(layer->getLoader()->isLoading());
    EXPECT_EQ(layer->getInputListener(), nullptr);  // taps on the loading screen do nothing

    frames(95);  // the logo's 1.5 s are over
    // By now 102 frames have run since the layer was added, 1.7 s in all.
    EXPECT_TRUE(layer->getLoader()->isLoading());
    // The logo is faded out but stays a child of the layer, so its tag still finds it.
    EXPECT_EQ(layer->childByTag(LoadingLayer::TAG_LOGO)->opacity(), 0);
}

TEST_F(LoadingLayerTest, TheBarFollowsTheLoaderToOneHundredAndTheLobbyIsAskedForOnce) {
    useAssetPack();
    LoadingLayer* layer = enterLoadingScreen();
    frames(7);
    ASSERT_NE(bar(layer), nullptr);
    frames(95);
    ASSERT_TRUE(layer->getLoader()->isLoading());

    int last = 0;
    int steps = 0;
    // The limit ends the loop if the loader stalls; the check for 100 below then fails instead of
    // the test hanging.
    while (layer->getLoader()->isLoading() && steps < 400) {
        // Checked before each step, so a request made while tasks are still left is caught.
        EXPECT_TRUE(askedScenes.empty());
        frames(1);
        ++steps;
        const int percent = bar(layer)->getPercentValue();
        EXPECT_GE(percent, last);
        // Whole-number division rounds down: after 1 task 100 / 125 gives 0, after 2 it gives 1,
        // after 63 it gives 50, and only the 125th task gives 100.
        EXPECT_EQ(percent, layer->getLoader()->getNextIndex() * 100 / 125) << "after task " << layer->getLoader()->getNextIndex();
        last = percent;
    }
    EXPECT_EQ(last, 100);
    EXPECT_EQ(askedScenes, std::vector<int>{2});
    // Ten more frames with a finished loader must not ask for the lobby again.
    frames(10);
    EXPECT_EQ(askedScenes, std::vector<int>{2});
    // The tables, the maps and the run's sheets are in their caches.
    EXPECT_GT(LanguageTable::getInstance()->size(), 0);
    EXPECT_GT(TiledManager::getInstance()->getMapInfoCount(), 50u);
}

TEST_F(LoadingLayerTest, ATouchEndingOnTheTitleLayerGoesToTheLoadingScene) {
    frost::Scene* scene = frost::Scene::create();
    runner()->runFirstScene(scene);
    frames(1);
    TitleLayer* title = TitleLayer::create();
    ASSERT_NE(title, nullptr);
    scene->addChild(title);
    EXPECT_NE(title->getInputListener(), nullptr);
    EXPECT_TRUE(askedScenes.empty());
    // The handler is given neither touch nor event, so it has to work without reading them. Scene
    // 1 is the loading scene; the lobby asked for above is 2.
    title->onTouchEnded(nullptr, nullptr);
    EXPECT_EQ(askedScenes, std::vector<int>{1});
}

}  // namespace
