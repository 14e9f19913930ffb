// The loading-layer base: it owns its loader (deleted with the layer, also
// in the middle of loading), logs the loader's reports and reads map tasks
// into the map cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "shell/BaseLoadingLayer.h"
#include "frost/base/Log.h"
#include "map/TiledManager.h"
#include "resource/ResourceLoader.h"

using namespace apptest;

namespace {

BaseLoadingLayer* createLoadingLayer() {
    auto* layer = new BaseLoadingLayer();
    EXPECT_TRUE(layer->init());
    return frost::autoreleased(layer);
}

// A task that does nothing but tell when it is destroyed.
class WatchedTask : public ResourceLoader::LoadTask {
public:
    WatchedTask(std::string name, bool* destroyed) : LoadTask(std::move(name), 0), destroyed(destroyed) {}
    ~WatchedTask() override { *destroyed = true; }
    bool* destroyed;
};

class BaseLoadingLayerTest : public ShellTest {
protected:
    void TearDown() override {
        ShellTest::TearDown();
        TiledManager::destroyInstance();
    }
    // A running scene holding a new loading layer.
    BaseLoadingLayer* addLoadingLayer() {
        frost::Scene* scene = run(frost::Scene::create());
        BaseLoadingLayer* layer = createLoadingLayer();
        scene->addChild(layer);
        return layer;
    }
};

TEST_F(BaseLoadingLayerTest, CreationMakesALoaderThatReportsToTheLayer) {
    BaseLoadingLayer* layer = createLoadingLayer();
    ASSERT_NE(layer->getLoader(), nullptr);
    EXPECT_EQ(layer->getLoader()->getListener(), layer);
    EXPECT_EQ(layer->getLoader()->getTaskCount(), 0u);
    EXPECT_FALSE(layer->getLoader()->isLoading());
}

TEST_F(BaseLoadingLayerTest, TheReportsAreLoggedInTheLoadingForm) {
    BaseLoadingLayer* layer = addLoadingLayer();
    layer->getLoader()->addLoadTask(new ResourceLoader::LoadTask("sound/btn_01.wav", 0));
    frost::LogCapture log;
    layer->getLoader()->run();
    frames(3);
    const std::vector<std::string> expected = {
        "[onResourceLoadingProgressStart_34:Loading] @@ Start resourceName : sound/btn_01.wav, progress : 0.000000, "
        "delta : 0.016667",
        "[onResourceLoadingProgressEnd_39:Loading] @@ End resourceName : sound/btn_01.wav, progress : 100.000000, "
        "delta : 0.016667",
        "[onResourceLoadingDone_44:Loading] @@ done",
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST_F(BaseLoadingLayerTest, TheLayerDeletesItsLoaderAndItsTasksAlsoInTheMiddleOfLoading) {
    bool firstGone = false, lastGone = false;
    frost::LogCapture quiet;
    {
        BaseLoadingLayer* layer = addLoadingLayer();
        ResourceLoader* loader = layer->getLoader();
        loader->addLoadTask(new WatchedTask("first", &firstGone));
        for (int i = 0; i < 5; ++i) loader->addFunctionTask([] {}, 0);
        loader->addLoadTask(new WatchedTask("last", &lastGone));
        loader->run();
        frames(2);
        EXPECT_TRUE(loader->isLoading());
        runner()->purge();  // the scene goes, and the layer with it
        frost::AutoreleasePool::current().drain();
    }
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(lastGone);
    // Nothing of the deleted loader is stepped any more (the sanitizers watch).
    frost::Scene* next = run(frost::Scene::create());
    (void)next;
    frames(5);
}

TEST_F(BaseLoadingLayerTest, MapTasksReadTheirChunksThroughTheMapCache) {
    BaseLoadingLayer* layer = addLoadingLayer();
    layer->getLoader()->addTiledMap("tiled/zz_missing.tmx", 0);
    layer->getLoader()->addFunctionTask([] {}, 0);
    frost::LogCapture log;
    layer->getLoader()->run();
    frames(4);
    // The map cache looked for the chunk, found nothing and the queue went on.
    EXPECT_TRUE(log.contains("[readMAP_216:TMX] not find map/zz_missing.map"));
    EXPECT_FALSE(TiledManager::getInstance()->hasMapInfo("tiled/zz_missing.tmx"));
    // A chunk that did not convert is not reported as loaded.
    EXPECT_EQ(layer->getLoader()->getFailedTasks(), std::vector<std::string>{"tiled/zz_missing.tmx"});
    EXPECT_FALSE(log.contains("@@ End resourceName : tiled/zz_missing.tmx"));
    EXPECT_TRUE(log.contains("@@ done"));
}

}  // namespace
