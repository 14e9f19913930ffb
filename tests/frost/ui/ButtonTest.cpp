// Buttons: pictures from files and frames, sizes, the three looks with their
// fallbacks, the look hooks, nine slices, the title, and the drawing order of
// pictures against normal and internal children.
#include <string>
#include <vector>

#include "frost/render/Sprite.h"
#include "frost/render/SpriteFrame.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/TextureCache.h"
#include "frost/text/Label.h"
#include "frost/ui/Button.h"
#include "frost/ui/UiFixture.h"

namespace frost::ui::test {
namespace {

// Counts the look hooks, as game buttons use them to show their effects.
class HookedButton : public Button {
public:
    static HookedButton* create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
        auto* button = new HookedButton();
        if (button->init(normal, pressed, disabled, ImageSource::FILE)) return autoreleased(button);
        delete button;
        return nullptr;
    }
    std::vector<std::string> hooks;

protected:
    void onStateNormal() override {
        Button::onStateNormal();
        hooks.push_back("normal");
    }
    void onStatePressed() override {
        Button::onStatePressed();
        hooks.push_back("pressed");
    }
    void onStateDisabled() override {
        Button::onStateDisabled();
        hooks.push_back("disabled");
    }
};

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        normal_ = solidPng("btn_normal.png", 60, 40, RED);
        pressed_ = solidPng("btn_pressed.png", 60, 40, GREEN);
        disabled_ = solidPng("btn_disabled.png", 60, 40, BLUE);
    }
    // The picture each look shows: "normal", "pressed", "disabled" or "".
    static std::string shown(const Button* button) {
        std::string which;
        if (button->normalImage()->isVisible()) which += "normal";
        if (button->pressedImage()->isVisible()) which += "pressed";
        if (button->disabledImage()->isVisible()) which += "disabled";
        return which;
    }
    std::string normal_, pressed_, disabled_;
};

TEST_F(ButtonTest, SizeIsTheNormalPictureAndEmptyNamesLoadNothing) {
    Button* empty = Button::create();
    EXPECT_EQ(empty->contentSize(), Size::ZERO);

    Button* button = Button::create(normal_, "", "");
    EXPECT_EQ(button->contentSize(), Size(60, 40));
    EXPECT_FALSE(button->hasPressedImage());
    EXPECT_FALSE(button->hasDisabledImage());
    // Every picture has a sprite frame (game code copies it for a shadow).
    ASSERT_NE(button->normalImage()->frame(), nullptr);
    EXPECT_EQ(button->normalImage()->frame()->originalSize(), Size(60, 40));

    // A picture that cannot be loaded leaves the state empty but the button works.
    Button* broken = Button::create("no/such/picture.png", "", "");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->contentSize(), Size::ZERO);
}

TEST_F(ButtonTest, PicturesFromSpriteFrames) {
    Texture* texture = textureCache()->load(solidPng("btn_sheet.png", 64, 64, WHITE));
    ASSERT_NE(texture, nullptr);
    SpriteFrameCache::instance()->addFrame("btn_a", SpriteFrame::create(texture, Rect(0, 0, 30, 20)));
    Button* button = Button::create("btn_a", "btn_a", "", ImageSource::FRAME);
    EXPECT_EQ(button->contentSize(), Size(30, 20));
    EXPECT_TRUE(button->hasPressedImage());
}

TEST_F(ButtonTest, LooksShowOnePictureWithFallbacksToTheNormalOne) {
    struct Case {
        const char* name;
        bool withPressed, withDisabled;
        const char* normalLook;
        const char* pressedLook;
        const char* disabledLook;
    };
    const Case cases[] = {
        {"all three", true, true, "normal", "pressed", "disabled"},
        {"normal only", false, false, "normal", "normal", "normal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button =
            Button::create(normal_, c.withPressed ? pressed_ : "", c.withDisabled ? disabled_ : "");
        EXPECT_EQ(shown(button), c.normalLook);
        button->setHighlighted(true);
        EXPECT_EQ(shown(button), c.pressedLook);
        button->setHighlighted(false);
        button->setBrightStyle(BrightStyle::HIGHLIGHT);
        EXPECT_EQ(shown(button), c.pressedLook);
        button->setBrightStyle(BrightStyle::NORMAL);
        button->setBright(false);
        EXPECT_EQ(shown(button), c.disabledLook);
        button->setBright(true);
        button->setEnabled(false);
        EXPECT_EQ(shown(button), c.disabledLook);
    }
}

TEST_F(ButtonTest, LookHooksRunOnEveryLookChange) {
    HookedButton* button = HookedButton::create(normal_, pressed_, disabled_);
    button->setTouchEnabled(true);
    button->setPosition(200, 200);
    scene()->addChild(button);
    button->hooks.clear();

    press({200, 200});
    release({200, 200});
    button->setBright(false);
    button->setBright(false);  // no change, no hook
    button->setBright(true);
    button->setBrightStyle(BrightStyle::HIGHLIGHT);
    button->setEnabled(false);
    EXPECT_EQ(button->hooks,
              (std::vector<std::string>{"pressed", "normal", "disabled", "normal", "pressed", "disabled"}));

    // New pictures refresh the current look.
    button->hooks.clear();
    button->setNormalImage(pressed_);
    EXPECT_EQ(button->hooks, std::vector<std::string>{"disabled"});
}

TEST_F(ButtonTest, NineSlicesStretchAllPicturesToTheContentSize) {
    Button* button = Button::create(normal_, pressed_, disabled_);
    button->setNineSlice(true);
    button->setCapInsets(Rect(10, 10, 40, 20));
    button->setContentSize({200, 90});
    for (NineSliceSprite* picture : {button->normalImage(), button->pressedImage(), button->disabledImage()}) {
        EXPECT_EQ(picture->contentSize(), Size(200, 90));
        EXPECT_EQ(picture->capInsets(), Rect(10, 10, 40, 20));
        EXPECT_EQ(picture->position(), Vec2(100, 45));
    }
    // Back without nine slices the button takes the normal picture's size.
    button->setNineSlice(false);
    EXPECT_EQ(button->contentSize(), Size(60, 40));
}

TEST_F(ButtonTest, PicturesDrawAboveNegativeChildrenAndBelowEverythingAtZeroOrMore) {
    Button* button = Button::create(normal_, "", "");
    button->setPosition(200, 200);  // covers (170, 180)-(230, 220)
    scene()->addChild(button);
    // A "shadow" below the pictures even though it was added later...
    Sprite* shadow = Sprite::create(solidPng("shadow.png", 60, 40, BLACK));
    shadow->setPosition(20, 20);  // x 160..220: only 160..170 is not under the picture
    button->addChild(shadow, -1);
    // ...an internal icon above the pictures...
    Sprite* icon = Sprite::create(solidPng("icon.png", 20, 20, BLUE));
    icon->setPosition(15, 20);  // x 175..195
    button->addInternalChild(icon, 660, 1);
    // ...and a normal badge at z 0 above the internal icon.
    Sprite* badge = Sprite::create(solidPng("badge.png", 10, 10, GREEN));
    badge->setPosition(15, 20);  // x 180..190 over the icon's middle
    button->addChild(badge, 0);
    frame();
    EXPECT_PIXEL(at(165, 200), BLACK);  // shadow where the picture does not reach
    EXPECT_PIXEL(at(210, 200), RED);    // the picture over the shadow
    EXPECT_PIXEL(at(177, 200), BLUE);   // internal z 660 over the picture
    EXPECT_PIXEL(at(185, 200), GREEN);  // normal z 0 over internal z 660
}

TEST_F(ButtonTest, PressedLookDrawsThePressedPictureAndZoomGrowsIt) {
    Button* button = Button::create(normal_, pressed_, "");
    button->setTouchEnabled(true);
    button->setZoomOnPress(true);
    button->setZoomScale(0.5f);
    button->setPosition(200, 200);
    scene()->addChild(button);
    frame();
    EXPECT_PIXEL(at(200, 200), RED);
    EXPECT_PIXEL(at(235, 200), BLACK);
    press({200, 200});
    frame();
    EXPECT_PIXEL(at(200, 200), GREEN);
    EXPECT_PIXEL(at(235, 200), GREEN);  // 60 x 1.5 = 90 wide: reaches x 245
    release({200, 200});
    frame();
    EXPECT_PIXEL(at(235, 200), BLACK);
}

TEST_F(ButtonTest, TitleIsCentredAndFollowsTheButtonColour) {
    Button* button = Button::create(normal_, "", "");
    button->setTitleFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    button->setTitleFontSize(18);
    button->setTitleText("OK");
    ASSERT_NE(button->titleLabel(), nullptr);
    EXPECT_EQ(button->titleText(), "OK");
    EXPECT_EQ(button->titleLabel()->position(), Vec2(30, 20));
    EXPECT_GT(button->titleLabel()->contentSize().width, 0);
    // Colour and opacity cascade into the pictures and the title.
    button->setOpacity(128);
    EXPECT_EQ(button->titleLabel()->displayedOpacity(), 128);
    EXPECT_EQ(button->normalImage()->displayedOpacity(), 128);
    button->setColor({0, 255, 255});
    EXPECT_EQ(button->normalImage()->displayedColor(), Rgb8(0, 255, 255));
    // The title is internal: not a child.
    EXPECT_EQ(button->childCount(), 0u);
}

}  // namespace
}  // namespace frost::ui::test
