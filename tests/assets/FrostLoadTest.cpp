// The pack as the game meets it: sheets through Frost's sprite-frame cache,
// pictures through its texture cache, sounds and music through its audio engine.
#include <gtest/gtest.h>

#include "PackReader.h"
#include "frost/audio/AudioEngine.h"
#include "frost/base/AutoreleasePool.h"
#include "frost/io/FileSystem.h"
#include "frost/render/SpriteFrame.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"

namespace assets_test {
namespace {

class FrostLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        previousSearchPaths_ = frost::FileSystem::instance()->searchPaths();
        frost::FileSystem::instance()->setSearchPaths({packRoot().string()});
    }
    // No scene runner drains the autorelease pool here, so the test does.
    void TearDown() override { frost::AutoreleasePool::current().drain(); }
    static void TearDownTestSuite() {
        frost::SpriteFrameCache::instance()->removeAll();
        frost::textureCache()->removeAll();
        frost::AudioEngine::end();
        frost::FileSystem::instance()->setSearchPaths(previousSearchPaths_);
    }
    static std::vector<std::string> previousSearchPaths_;
};
std::vector<std::string> FrostLoad::previousSearchPaths_;

TEST_F(FrostLoad, EveryFrameResolvesThroughTheSpriteFrameCacheAtItsSize) {
    frost::SpriteFrameCache* cache = frost::SpriteFrameCache::instance();
    std::map<std::string, PlistFrame> listed;
    for (const ManifestRow* row : rowsOfKind("sheet")) {
        const Sheet sheet = readSheet(row->name);
        EXPECT_EQ(cache->addSheet(row->name), static_cast<int>(sheet.frames.size())) << row->name;
        for (const PlistFrame& f : sheet.frames) listed[f.name] = f;
    }
    for (const ManifestRow* row : rowsOfKind("frame")) {
        SCOPED_TRACE(row->name);
        const frost::SpriteFrame* frame = cache->find(row->name);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->texture(), nullptr);
        const PlistFrame& expected = listed[row->name];
        EXPECT_EQ(frame->originalSize().width, static_cast<float>(expected.w));
        EXPECT_EQ(frame->originalSize().height, static_cast<float>(expected.h));
        EXPECT_FALSE(frame->rotated());
        EXPECT_LE(frame->rect().origin.x + frame->rect().size.width, frame->texture()->contentSize().width);
        EXPECT_LE(frame->rect().origin.y + frame->rect().size.height, frame->texture()->contentSize().height);
    }
}

TEST_F(FrostLoad, EveryPictureLoadsThroughTheTextureCache) {
    for (const ManifestRow* row : rowsOfKind("image")) {
        const frost::Texture* texture = frost::textureCache()->load(row->name);
        ASSERT_NE(texture, nullptr) << row->name;
        const Png png = readPng(packRoot() / row->name);
        EXPECT_EQ(texture->pixelsWide(), png.width) << row->name;
        EXPECT_EQ(texture->pixelsHigh(), png.height) << row->name;
    }
}

TEST_F(FrostLoad, EverySoundAndTheMusicPlayThroughTheAudioEngine) {
    for (const ManifestRow* row : rowsOfKind("sound")) {
        frost::AudioEngine::preload(row->name);
        const int id = frost::AudioEngine::play(row->name);
        EXPECT_NE(id, frost::AudioEngine::NO_AUDIO_ID) << row->name;
        frost::AudioEngine::stop(id);
    }
    for (const ManifestRow* row : rowsOfKind("music")) {
        const int id = frost::AudioEngine::play(row->name, true, 0.5f);
        EXPECT_NE(id, frost::AudioEngine::NO_AUDIO_ID) << row->name;
        EXPECT_EQ(frost::AudioEngine::state(id), frost::AudioState::PLAYING) << row->name;
        frost::AudioEngine::stop(id);
    }
}

}  // namespace
}  // namespace assets_test
