// The renderer sends only the quads that changed since the frame before:
// every frame must still show exactly what it queued, whether quads move,
// disappear, appear or outgrow the buffer.
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "frost/core/Node.h"
#include "frost/render/ProgramCache.h"
#include "frost/render/ProgramState.h"
#include "frost/render/Texture.h"

namespace frost::test {
namespace {

// Queues one solid quad of `size` points at its position.
class Block : public Node {
public:
    static Block* create(Texture* texture, float size) {
        auto* block = new Block();
        block->init();
        block->texture_ = texture;
        block->size_ = size;
        return autoreleased(block);
    }
    void draw(Renderer* renderer, const AffineTransform& world) override {
        GlRenderer* gl = GlRenderer::from(renderer);
        if (!gl) return;
        const Rgba8 c{255, 255, 255, 255};
        SpriteQuad q{{world.transformPoint({0, 0}), c, {0, 1}},
                     {world.transformPoint({size_, 0}), c, {1, 1}},
                     {world.transformPoint({0, size_}), c, {0, 0}},
                     {world.transformPoint({size_, size_}), c, {1, 0}}};
        gl->addQuads(texture_, ProgramState::getOrCreate(standardSpriteProgram()), BlendFunc::ALPHA_PREMULTIPLIED,
                     &q, 1);
    }

private:
    Texture* texture_ = nullptr;
    float size_ = 0;
};

Texture* solid(Rgba8 c) {
    const unsigned char rgba[] = {c.r, c.g, c.b, c.a};
    Texture* texture = Texture::create();
    EXPECT_TRUE(texture->initWithRgba(rgba, 1, 1));
    return texture;
}

using QuadUploadTest = RenderTest;

constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

TEST_F(QuadUploadTest, EveryFrameShowsItsOwnQuads) {
    RetainGuard<Texture> white(solid(kWhite));
    // A row of 10-point blocks, 20 points apart, at y 100.
    std::vector<Block*> blocks;
    auto addBlock = [&](float x) {
        Block* block = Block::create(white.get(), 10);
        block->setPosition(x, 100);
        scene()->addChild(block);
        blocks.push_back(block);
    };
    for (int i = 0; i < 5; ++i) addBlock(20.0f * static_cast<float>(i));
    auto pixelAt = [&](float x, float y) {
        return renderer().pixel(static_cast<int>(x) + 5, static_cast<int>(y) + 5);
    };
    frame();
    for (int i = 0; i < 5; ++i) EXPECT_PIXEL(pixelAt(20.0f * static_cast<float>(i), 100), kWhite) << i;

    // The middle block moves up; the others are the same bytes as before.
    blocks[2]->setPosition(40, 200);
    frame();
    EXPECT_PIXEL(pixelAt(40, 100), kBlack);
    EXPECT_PIXEL(pixelAt(40, 200), kWhite);
    EXPECT_PIXEL(pixelAt(80, 100), kWhite);

    // The last block goes: fewer quads than the buffer holds.
    blocks[4]->removeFromParent();
    blocks.pop_back();
    frame();
    EXPECT_PIXEL(pixelAt(80, 100), kBlack);
    EXPECT_PIXEL(pixelAt(60, 100), kWhite);

    // Many more than the buffer had room for: it grows, and all show.
    for (int i = 0; i < 600; ++i) {
        Block* block = Block::create(white.get(), 1);
        block->setPosition(static_cast<float>(i % 600), 300);
        scene()->addChild(block);
    }
    addBlock(300);
    frame();
    EXPECT_PIXEL(pixelAt(300, 100), kWhite);
    EXPECT_PIXEL(renderer().pixel(599, 300), kWhite);
    EXPECT_PIXEL(pixelAt(0, 100), kWhite);

    // Nothing changed: the same picture from the buffer as it is.
    frame();
    EXPECT_PIXEL(pixelAt(300, 100), kWhite);
    EXPECT_PIXEL(pixelAt(40, 200), kWhite);
    EXPECT_PIXEL(pixelAt(40, 100), kBlack);
}

}  // namespace
}  // namespace frost::test
