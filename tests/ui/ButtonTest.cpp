// Buttons with click sounds, decorations, shadows and badges; tab bars;
// toggle and general-purpose buttons, driven by injected touches.
#include <gtest/gtest.h>

#include "frost/render/Sprite.h"
#include "resource/SoundManager.h"
#include "ui/FLButton.h"
#include "ui/FLToggleButton.h"
#include "ui/KWButton.h"
#include "ui/KWTabMenu.h"
#include "ui/NodeUtils.h"
#include "UiTestSupport.h"

using frost::TouchPhase;
using frost::Vec2;

namespace {

// Builds on the base fixture, which purges the runner and starts a fresh scene for each test. All
// three pictures are 90 x 60 and hold the same pixels, so the tests tell button states apart by
// flags, nodes and frame pointers rather than by what is drawn.
class ButtonTest : public uitest::UiRoomTest {
protected:
    void SetUp() override {
        // The scene pointer is null until the base set-up has run, and addButton() adds to that
        // scene.
        UiRoomTest::SetUp();
        normal = uitest::writePng("btn_normal.png", 90, 60);
        pressed = uitest::writePng("btn_pressed.png", 90, 60);
        disabled = uitest::writePng("btn_disabled.png", 90, 60);
    }
    // A 90 x 60 button centred at (200, 200): it spans x 155-245, y 170-230.
    KWButton* addButton() {
        KWButton* button = KWButton::create(normal, pressed, disabled);
        button->setPosition(200, 200);
        scene->addChild(button);
        return button;
    }
    // Full paths as returned by writePng, valid for the whole test and shared by the tab and
    // general button tests.
    std::string normal, pressed, disabled;
};

// Tags without a sound give an empty name instead of failing. The rows 0, 19 and -1 sit just
// outside the known tags, and a newly created button starts with tag 2.
TEST_F(ButtonTest, SoundTagsNameTheirEffectFiles) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "sound/backbtn_01.wav"}, {2, "sound/btn_01.wav"},  {4, "sound/coin_01.wav"},
        {10, "sound/shield_00.wav"}, {13, "sound/enemy_death.wav"}, {18, "sound/quest_01.wav"},
        {0, ""},                     {19, ""},                  {-1, ""},
    };
    for (const auto& [tag, file] : cases) EXPECT_EQ(KWButton::getSoundFile(tag), file) << "tag " << tag;
    EXPECT_EQ(KWButton::create()->getSoundTag(), 2);
}

// The sound manager is one instance shared by the tests in this process, so the effect counts are
// compared with the count taken at the start rather than with zero.
TEST_F(ButtonTest, ClickSoundPlaysOnceWhenATouchBeginsOnTheButton) {
    // Tag 2, the default, maps to this name. The file lands in the scratch folder, which the base
    // set-up added to the search paths, so the relative name resolves to it.
    uitest::writeTone("sound/btn_01.wav", 60);
    SoundManager* sounds = SoundManager::getInstance();
    KWButton* button = addButton();
    const size_t before = sounds->getEffectIds().size();

    touch(TouchPhase::BEGAN, {300, 300});  // outside: not claimed, no sound
    touch(TouchPhase::ENDED, {300, 300});
    EXPECT_EQ(sounds->getEffectIds().size(), before);

    touch(TouchPhase::BEGAN, {200, 200});
    // The effect exists before any release, which ties the sound to BEGAN and not to a completed
    // click.
    ASSERT_EQ(sounds->getEffectIds().size(), before + 1);
    EXPECT_FALSE(sounds->getAudioId("sound/btn_01.wav").empty());
    touch(TouchPhase::MOVED, {400, 400});  // released elsewhere: nothing more
    touch(TouchPhase::ENDED, {400, 400});
    EXPECT_EQ(sounds->getEffectIds().size(), before + 1);

    button->setSoundTag(19);  // no file for this tag: nothing is played
    tap({200, 200});
    EXPECT_EQ(sounds->getEffectIds().size(), before + 1);
}

// One node per state is shown together with the matching picture, and the shadow goes with the
// normal picture only. The test walks through normal, pressed, normal, disabled and normal again.
TEST_F(ButtonTest, EffectNodesAndShadowFollowThePictureOnShow) {
    KWButton* button = addButton();
    frost::Node* onNormal = frost::Node::create();
    frost::Node* onClick = frost::Node::create();
    frost::Node* onDisable = frost::Node::create();
    frost::Node* always = frost::Node::create();
    // Hidden before it is handed over, so a button that switched this node on during the press or
    // the disabling would be caught by the later check.
    always->setVisible(false);
    button->setEffectNomal(onNormal);
    button->setEffectClick(onClick);
    button->setEffectDisable(onDisable);
    button->setEffectDefault(always);
    button->createNomalShadow();
    frost::Sprite* shadow = button->getShadow();
    ASSERT_NE(shadow, nullptr);
    button->createNomalShadow();
    EXPECT_EQ(button->getShadow(), shadow);  // once per button

    EXPECT_EQ(onNormal->parent(), button);
    EXPECT_EQ(shadow->color(), frost::Rgb8::BLACK);
    // The centre of a 90 x 60 button is (45, 30), so the shadow lies 3 points to the right of it
    // and 3 points below.
    EXPECT_EQ(shadow->position(), Vec2(48, 27));
    EXPECT_EQ(shadow->zOrder(), -1);

    // Reads the live flags on each call, in the order normal, click, disable, shadow. The expected
    // vectors below use the same order.
    auto shown = [&] {
        return std::vector<bool>{onNormal->isVisible(), onClick->isVisible(), onDisable->isVisible(),
                                 shadow->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
    touch(TouchPhase::BEGAN, {200, 200});
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
    touch(TouchPhase::ENDED, {200, 200});
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));

    button->setDisabled(true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(always->isVisible());  // the default node is the caller's

    // The handler also receives the other touch phases, so only ENDED is counted and one full tap
    // adds exactly one.
    int ended = 0;
    button->setTouchHandler([&](frost::Object*, frost::ui::TouchEventType type) {
        if (type == frost::ui::TouchEventType::ENDED) ++ended;
    });
    tap({200, 200});
    EXPECT_EQ(ended, 0);
    // The same tap with the same handler now counts, which proves that the disabled state alone
    // held back the previous one.
    button->setDisabled(false);
    tap({200, 200});
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
}

// The position is 4 points in from the right edge (90 - 4 = 86) and 4 up from the bottom. With
// anchor (1, 0) the badge is pinned by its lower right corner, so a longer number grows to the
// left.
TEST_F(ButtonTest, CountBadgeSitsAtTheLowerRightCorner) {
    KWButton* button = addButton();
    button->setCount(7);
    frost::Label* badge = button->getCountLabel();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), "7");
    EXPECT_FLOAT_EQ(badge->fontSize(), 20);
    EXPECT_EQ(badge->position(), Vec2(86, 4));
    EXPECT_EQ(badge->anchor(), Vec2(1, 0));
    EXPECT_EQ(badge->zOrder(), KWButton::COUNT_TAG);
    // A second count rewrites the text of the existing label. The pointer check would fail if each
    // call made a new one.
    button->setCount(12);
    EXPECT_EQ(button->getCountLabel(), badge);
    EXPECT_EQ(badge->text(), "12");
}

// ---------------------------------------------------------------- tabs

class TabMenuTest : public ButtonTest {
protected:
    // Three 90 x 60 tabs in a horizontal menu at (100, 300): tab i spans
    // x 100 + 5 + i * 100 ... + 90 (gap 5 on both sides), y 240-300.
    KWTabMenu* addMenu() {
        KWTabMenu* menu = NodeUtils::createTabMenu(frost::ui::LayoutType::HORIZONTAL, 5);
        menu->setAnchor({0, 0});
        menu->setPosition(100, 300);
        for (int i = 0; i < 3; ++i) {
            // Tab i is created and inserted at index i, so tabs[i] and menu->getButton(i) agree
            // until a test inserts or removes a tab.
            tabs.push_back(NodeUtils::createTabButton(normal, pressed, disabled));
            menu->addTabButton(tabs.back(), i);
        }
        // Each report is appended, so the size of the list is the number of selections made and
        // its order is their order.
        menu->onSelect = [this](KWTabButton* button) { selected.push_back(button); };
        scene->addChild(menu);
        frames(1);  // the layout places its tabs before drawing
        return menu;
    }
    // Neighbouring tabs are 5 + 90 + 5 = 100 points apart, and 45 is half a tab. Tab 1 therefore
    // has its centre at (250, 270).
    static Vec2 centreOfTab(int i) { return {100 + 5 + 45 + 100.0f * i, 270}; }

    // Plain pointers in creation order. The menu keeps its tabs alive, so a test that removes one
    // must retain it before looking at it again.
    std::vector<KWTabButton*> tabs;
    std::vector<KWTabButton*> selected;
};

TEST_F(TabMenuTest, TappingATabSelectsItOnceAndDimsIt) {
    KWTabMenu* menu = addMenu();
    EXPECT_EQ(menu->getSelectButton(), nullptr);
    // An unselected tab is bright with the HIGHLIGHT style. Selecting it turns the brightness off
    // and disables it, which is why a second tap has no effect.
    EXPECT_EQ(tabs[0]->brightStyle(), frost::ui::BrightStyle::HIGHLIGHT);
    EXPECT_TRUE(tabs[0]->isBright());

    tap(centreOfTab(1));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], tabs[1]);
    EXPECT_EQ(menu->getSelectIndex(), 1);
    EXPECT_TRUE(tabs[1]->getIsSelect());
    EXPECT_FALSE(tabs[1]->isBright());
    EXPECT_FALSE(tabs[1]->isEnabled());

    tap(centreOfTab(1));  // the selected tab takes no touch
    // Choosing the tab that is already selected, or an index outside 0-2, must not call onSelect.
    menu->setSelectIndex(1);
    menu->setSelectIndex(5);
    menu->setSelectIndex(-1);
    EXPECT_EQ(selected.size(), 1u);

    tap(centreOfTab(2), {700, 50});  // released off the tab: no selection
    EXPECT_EQ(selected.size(), 1u);
    tap(centreOfTab(2));
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[1], tabs[2]);
    // Selecting another tab undoes both flags on the former one, so that it can be tapped again.
    EXPECT_FALSE(tabs[1]->getIsSelect());
    EXPECT_TRUE(tabs[1]->isEnabled());
}

// Indexes outside the range are clamped when inserting, while getButton() answers them with null.
// The gap becomes a margin on both sides along the direction of the menu, so two neighbours lie
// two gaps apart.
TEST_F(TabMenuTest, TabsAreInsertedByIndexWithTheirGap) {
    KWTabMenu* menu = addMenu();
    auto* params = dynamic_cast<frost::ui::LinearLayoutParams*>(tabs[0]->layoutParams());
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->gravity(), frost::ui::LinearGravity::CENTER_HORIZONTAL);
    EXPECT_EQ(params->margin(), (frost::Margin{5, 0, 5, 0}));

    KWTabButton* front = NodeUtils::createTabButton(normal, pressed, disabled);
    KWTabButton* back = NodeUtils::createTabButton(normal, pressed, disabled);
    // The index -3 puts the tab at the front and 99 puts it at the end, giving front, tabs 0 to 2,
    // back.
    menu->addTabButton(front, -3);
    menu->addTabButton(back, 99);
    menu->addTabButton(back, 0);  // already in: stays last
    ASSERT_EQ(menu->getButtonCount(), 5);
    EXPECT_EQ(menu->getButton(0), front);
    EXPECT_EQ(menu->getButton(1), tabs[0]);
    EXPECT_EQ(menu->getButton(4), back);
    EXPECT_EQ(menu->getButton(5), nullptr);

    // This menu is not in the scene and no frame is run, so gravity and margin must already be set
    // by addTabButton().
    KWTabMenu* vertical = NodeUtils::createTabMenu(frost::ui::LayoutType::VERTICAL, 8);
    KWTabButton* tab = NodeUtils::createTabButton(normal, pressed, disabled);
    vertical->addTabButton(tab, 0);
    params = dynamic_cast<frost::ui::LinearLayoutParams*>(tab->layoutParams());
    EXPECT_EQ(params->gravity(), frost::ui::LinearGravity::CENTER_VERTICAL);
    EXPECT_EQ(params->margin(), (frost::Margin{0, 8, 0, 8}));
}

// The selection follows the button and not its index: once tab 0 is gone, the selected tabs[2] has
// moved from index 2 to index 1.
TEST_F(TabMenuTest, RemovingATabKeepsTheSelectionOnTheSameButton) {
    KWTabMenu* menu = addMenu();
    menu->setSelectIndex(2);
    tabs[0]->retain();  // the menu gave up its hold on it
    menu->removeTabButton(0);
    EXPECT_EQ(tabs[0]->parent(), nullptr);
    // Balances the retain() above. The pointer must not be used after this line.
    tabs[0]->release();
    EXPECT_EQ(menu->getButtonCount(), 2);
    EXPECT_EQ(menu->getSelectButton(), tabs[2]);

    menu->removeTabButton(tabs[2]);  // the selected one: nothing is selected
    EXPECT_EQ(menu->getSelectIndex(), -1);
    EXPECT_EQ(menu->getSelectButton(), nullptr);
    menu->removeTabButton(7);
    EXPECT_EQ(menu->getButtonCount(), 1);
    // After the two removals tabs[1] is the only tab left, so index 0 now means that button.
    menu->setSelectIndex(0);
    EXPECT_EQ(selected.back(), tabs[1]);
}

// ---------------------------------------------------------------- toggle and general buttons

TEST_F(ButtonTest, ToggleButtonAsksItsListenerBeforeSwitching) {
    const std::string on = uitest::writePng("toggle_on.png", 40, 40);
    const std::string off = uitest::writePng("toggle_off.png", 40, 40);
    FLToggleButton* toggle = FLToggleButton::create(off, on, "");
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(400, 100);
    scene->addChild(toggle);
    // The two toggle pictures have the same pixels, so the switch is recognised by comparing the
    // frame pointer with this one.
    const frost::SpriteFrame* offPicture = toggle->normalImage()->frame();

    bool accept = false;
    std::vector<bool> asked;
    // The listener receives the state the toggle would change to, and its return value decides
    // whether the change happens. Capturing accept by reference lets the test change the answer
    // between taps.
    toggle->setOnSelectedListener([&](bool next) {
        asked.push_back(next);
        return accept;
    });
    tap({400, 100});
    EXPECT_EQ(asked, std::vector<bool>{true});
    EXPECT_FALSE(toggle->isSelected());

    accept = true;
    tap({400, 100});
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_NE(toggle->normalImage()->frame(), offPicture);
    // The toggle is on now, so this tap asks for false. The two earlier requests were both true
    // because the refused tap left the toggle off.
    tap({400, 100});
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_EQ(asked, (std::vector<bool>{true, true, false}));
}

TEST_F(ButtonTest, GeneralButtonGrowsWhilePressedAndReportsClicks) {
    FLButton* titled = FLButton::create("Play", "fonts/SeoulNamsan.ttf", 24);
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(titled->contentSize(), frost::Size::ZERO);
    ASSERT_NE(titled->getTitle(), nullptr);
    EXPECT_EQ(titled->getTitle()->text(), "Play");
    titled->setContentSize({120, 50});
    EXPECT_EQ(titled->getTitle()->position(), Vec2(60, 25));
    titled->setSubTitle("x2", 12);
    // Centring again would put the title at (50, 20). It keeps (60, 25) because a subtitle is
    // present.
    titled->setContentSize({100, 40});
    EXPECT_EQ(titled->getTitle()->position(), Vec2(60, 25));  // a subtitle leaves the labels alone

    // A zero size makes the button take the 90 x 60 size of its picture, whereas the titled button
    // above stays at zero until it is given a size.
    FLButton* button = FLButton::create(normal, frost::Size::ZERO);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->contentSize(), frost::Size(90, 60));
    EXPECT_EQ(button->getImage()->renderer()->renderingType(), frost::NineSliceRendering::SIMPLE);
    button->setScale9Enabled(true);
    EXPECT_EQ(button->getImage()->renderer()->renderingType(), frost::NineSliceRendering::SLICE);
    button->setPosition(600, 300);
    scene->addChild(button);
    int clicks = 0;
    button->setOnClickListener([&](frost::Node* sender) {
        EXPECT_EQ(sender, button);
        ++clicks;
    });

    touch(TouchPhase::BEGAN, {600, 300});
    // The press scales the inner contents layer to 1.05. Both a release on the button and a
    // cancelled touch must bring it back to 1.
    EXPECT_FLOAT_EQ(button->getContentsLayer()->scale(), 1.05f);
    touch(TouchPhase::ENDED, {600, 300});
    EXPECT_FLOAT_EQ(button->getContentsLayer()->scale(), 1.0f);
    EXPECT_EQ(clicks, 1);
    tap({600, 300}, {10, 10});  // released outside: cancelled, no click
    EXPECT_FLOAT_EQ(button->getContentsLayer()->scale(), 1.0f);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
