/*
 * Checks text rendered into a texture by measuring the texture and then drawing it through a
 * sprite and reading back the lit pixels. The first test uses a label with the same text and font
 * as the reference for both size and ink. The second fixes the dimensions, so the expected box is
 * known without a label, and then covers empty text and a null texture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TextFixture.h"
#include "frost/render/Sprite.h"
#include "frost/render/Texture.h"
#include "frost/text/TextTexture.h"

namespace frost::test {
namespace {

using TextTextureTest = TextTest;

TEST_F(TextTextureTest, TextBecomesATextureOfItsSize) {
    Texture* texture = Texture::create();
    ASSERT_TRUE(texture->initFromText("Ready? 3", "DejaVu Sans Bold", 32, Size::ZERO, TextHAlignment::LEFT,
                                      TextVAlignment::TOP));
    // As large as a label of the same text.
    const Label* label = Label::createSystem("Ready? 3", "DejaVu Sans Bold", 32);
    // A label's size may be fractional but a texture has whole pixels, so the size is rounded up
    // to keep the last partial pixel.
    EXPECT_EQ(texture->pixelsWide(), int(std::ceil(label->contentSize().width)));
    EXPECT_EQ(texture->pixelsHigh(), int(std::ceil(label->contentSize().height)));

    // Drawn by a sprite, it shows the same ink as the label does.
    Sprite* sprite = Sprite::createFromTexture(texture);
    sprite->setAnchor({0, 0});
    sprite->setPosition({100, 300});
    scene()->addChild(sprite);
    placed(Label::createSystem("Ready? 3", "DejaVu Sans Bold", 32), {100, 100});
    frame();
    // The two regions meet at y 250, between the label placed at y 100 and the sprite at y 300, so
    // neither count picks up the other's ink.
    const InkBox fromTexture = ink(Rect(0, 250, 768, 230));
    const InkBox fromLabel = ink(Rect(0, 0, 768, 250));
    EXPECT_TRUE(inkInside(fromTexture, Rect(sprite->position(), sprite->contentSize())));
    EXPECT_EQ(fromTexture.width(), fromLabel.width());
    EXPECT_EQ(fromTexture.height(), fromLabel.height());
    EXPECT_EQ(fromTexture.minX - 100, fromLabel.minX - 100);
    // Each side subtracts its own placement, leaving the ink's offset within its box.
    EXPECT_EQ(fromTexture.minY - 300, fromLabel.minY - 100);
    // The lit pixel counts may differ by 2 percent, for example 20 in 1000.
    EXPECT_NEAR(fromTexture.count, fromLabel.count, fromLabel.count / 50);
}

TEST_F(TextTextureTest, FixedDimensionsAndAlignment) {
    Texture* texture = Texture::create();
    ASSERT_TRUE(initTextureFromText(texture, "Hi", "Arial", 24, {200, 100}, TextHAlignment::CENTER,
                                    TextVAlignment::CENTER));
    EXPECT_EQ(texture->pixelsWide(), 200);
    EXPECT_EQ(texture->pixelsHigh(), 100);
    Sprite* sprite = Sprite::createFromTexture(texture);
    // The sprite keeps its default centre anchor, so 200 by 100 around (384, 240) covers x 284 to
    // 484 and y 190 to 290.
    sprite->setPosition({384, 240});
    scene()->addChild(sprite);
    frame();
    const InkBox seen = ink();
    EXPECT_TRUE(inkInside(seen, Rect(284, 190, 200, 100)));
    EXPECT_NEAR(seen.midX(), 384, 3);
    // Looser than the horizontal check, because centring applies to the whole line height and "Hi"
    // has no descender to balance it.
    EXPECT_NEAR(seen.midY(), 240, 6);

    // Nothing to show in a zero box: the smallest texture, empty.
    ASSERT_TRUE(initTextureFromText(texture, "", "Arial", 24));
    EXPECT_EQ(texture->pixelsWide(), 1);
    EXPECT_EQ(texture->pixelsHigh(), 1);
    EXPECT_FALSE(initTextureFromText(nullptr, "x", "Arial", 24));
}

}  // namespace
}  // namespace frost::test
