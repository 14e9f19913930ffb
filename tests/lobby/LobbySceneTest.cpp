// The lobby: its layers and what they show from the saved progress, the
// advertising banner while windows are open, the back key and the host's
// back notifications, the potion countdown through a recharge, the potion
// offer, the character panel, the reward pop-up once per launch, and the
// banner carousel's slides and taps.
#include <memory>
#include <string>
#include <vector>

#include "SmallWindowFixture.h"
#include "data/CharacterTable.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "frost/render/ClippingNode.h"
#include "frost/ui/Text.h"
#include "game/SpriteNode.h"
#include "lobby/LobbyADLayer.h"
#include "lobby/LobbyBanner.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbyTopBarLayer.h"
#include "lobby/LobbyUserLayer.h"
#include "resource/KWAnimationCache.h"
#include "resource/ResourceHelper.h"
#include "ui/KWButton.h"
#include "ui/MessageBoxData.h"

using lobbytest::SmallWindowTest;

namespace {

// The carousel with its pages noted instead of opened.
class RecordingADLayer : public LobbyADLayer {
public:
    bool onClickAd(int type) override {
        clicks.push_back(type);
        return true;
    }
    std::vector<int> clicks;
};

// The lobby's layers by id beside the small windows; no quest board (3),
// character window (9) or ready window (13).
class LobbyController : public lobbytest::WindowController {
public:
    // Ids outside the four cases go to the small windows' controller and return at once, without
    // passing the setData call below.
    BaseLayer* getLayerByID(int id, void* data) override {
        BaseLayer* layer = nullptr;
        switch (id) {
            case nsLayerId::LobbyLayer: layer = LobbyLayer::create(); break;
            case nsLayerId::LobbyUserLayer: layer = LobbyUserLayer::create(); break;
            case nsLayerId::LobbyTopBarLayer: layer = LobbyTopBarLayer::create(); break;
            case nsLayerId::LobbyADLayer: {
                // Made by hand with new, init and autorelease so that the recording subclass is
                // built; the tests look for exactly that type through layer<RecordingADLayer>().
                auto* ad = new RecordingADLayer();
                ad->init();
                layer = frost::autoreleased(ad);
                break;
            }
            default: return WindowController::getLayerByID(id, data);
        }
        layer->setData(data);
        return layer;
    }
};

constexpr int64_t CLOCK_START = 600000;  // a multiple of the recharge period

class LobbyTest : public SmallWindowTest {
protected:
    void SetUp() override {
        SmallWindowTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // lines below would run on a fixture that is not ready.
        if (IsSkipped()) return;
        CharacterTable::getInstance()->loadTable();
        ResourceHelper::parseResource("plist/ui/u_illust.plist");
        controller = new LobbyController();
        LayerManager::getInstance()->setLayerController(controller);
        // Reads the member at every call, so a test moves time simply by assigning clock.
        user()->setClock([this] { return clock; });
        // Starts the recharge count at the test clock instead of at a time left in the user data.
        status()->potionTime = clock;
        // Keeps the pop-up out of the tests that are not about it.
        LobbyLayer::setRewardPopupPending(false);
    }
    void TearDown() override {
        // The handler and the flag are static and outlive the test. A handler may capture a local
        // variable of the test body, which is already gone here, so it is dropped first.
        LobbyLayer::setRewardPopupHandler(nullptr);
        LobbyLayer::setRewardPopupPending(true);
        SmallWindowTest::TearDown();
        CharacterTable::destroyInstance();
        KWAnimationCache::destroyInstance();
    }

    // Replaces the test scene with a new lobby and lets it settle one frame.
    LobbyScene* enterLobby() {
        lobby = LobbyScene::create();
        runner()->replaceScene(lobby);
        frames(1);
        // The screen below the lobby's layers, noting every touch they let through.
        below = lobbytest::UnderLayer::create();
        lobby->addChild(below, -1, 0);
        return lobby;
    }
    // Frame steps of 1/60 s of the lobby's layers (no drawing), with the
    // wall clock following (lagging `lag` seconds).
    void play(float seconds, int64_t lag = 0) {
        // Adding a half rounds to the nearest frame; a product such as 9.6 * 60 may fall just
        // below 576 and would otherwise lose one.
        const int count = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < count; ++i) {
            ++frameCount;
            clock = clockAtEntry + frameCount / 60 - lag;
            lobby->update(lobbytest::FRAME);
        }
    }
    // The carousel's own frame steps (no drawing).
    static void slideFor(LobbyADLayer* ad, float seconds) {
        // Moves the carousel alone; the clock and the other layers stand still.
        const int count = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < count; ++i) ad->update(lobbytest::FRAME);
    }
    stUserStatus* status() const { return user()->getUserStatus(); }
    template <typename T>
    T* layer(int id) const {
        return dynamic_cast<T*>(lobby->childByTag(id));
    }
    LobbyTopBarLayer* topBar() const { return layer<LobbyTopBarLayer>(nsLayerId::LobbyTopBarLayer); }
    std::string topBarText(int tag) const {
        // The level label sits on its own plate, while the other labels are direct children of the
        // bar.
        frost::Node* holder = tag == LobbyTopBarLayer::LevelLabelTag
                                  ? topBar()->childByTag(LobbyTopBarLayer::LevelPlateTag)
                                  : static_cast<frost::Node*>(topBar());
        auto* label = dynamic_cast<frost::ui::BitmapText*>(holder->childByTag(tag));
        // A missing label gives a text no test expects, so the comparison fails with a readable
        // message instead of reading through null.
        return label ? label->text() : "<none>";
    }
    MessageWindowLayer* messageBox() const {
        return dynamic_cast<MessageWindowLayer*>(lobby->childByTag(nsLayerId::MessageWindowLayer));
    }
    // Buttons are tagged in the order of the box's list. In the boxes used here 0 is no and 1 is
    // yes. The frames after the tap let the answer take effect and the box go.
    void pressBoxButton(int i) {
        MessageWindowLayer* box = messageBox();
        ASSERT_NE(box, nullptr);
        frost::Node* button = box->getContainer()->childByTag(MessageWindowLayer::BUTTON_TAG_BASE + i);
        ASSERT_NE(button, nullptr);
        tap(centreOnScreen(button));
        frames(2);
    }
    // The host's route, sent as an application event; backKey() is the other way in, and each has
    // its own test.
    void dispatchBackNotification() {
        nsKWEngine::AppEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onAppBackButton);
    }
    int windowsOpen(int tag) const { return countTag(lobby, tag); }
    // Looks at direct children only. Counting is needed because childByTag gives a single node and
    // cannot tell one open window from two.
    static int countTag(frost::Node* parent, int tag) {
        int found = 0;
        for (frost::Node* child : parent->children())
            if (child->tag() == tag) ++found;
        return found;
    }

    LobbyController* controller = nullptr;
    LobbyScene* lobby = nullptr;
    lobbytest::UnderLayer* below = nullptr;
    // What the user data takes for the present time. play() overwrites it from clockAtEntry and
    // frameCount, so a test that sets it and then plays must set those two as well, as the
    // recharge test does.
    int64_t clock = CLOCK_START;
    int64_t clockAtEntry = CLOCK_START;
    int64_t frameCount = 0;
};

// ---- the scene ----

TEST_F(LobbyTest, EnteringStacksTheLayersAndTheTopBarShowsTheSavedProgress) {
    // Set before the lobby exists, so the first texts have to come from the saved state and not
    // from update events.
    status()->gold = 1234567;
    status()->diamond = 1200;
    status()->potion = 3;
    status()->level = 17;
    enterLobby();

    const int order[] = {nsLayerId::LobbyLayer, nsLayerId::LobbyUserLayer, nsLayerId::LobbyADLayer,
                         nsLayerId::LobbyTopBarLayer};
    // Starts at the depth of the touch-noting layer, so even the first lobby layer must lie above
    // that one.
    int lastZ = -1;
    for (int id : order) {
        frost::Node* child = lobby->childByTag(id);
        ASSERT_NE(child, nullptr) << "layer " << id;
        EXPECT_GT(child->zOrder(), lastZ) << "layer " << id << " lies above the one before";
        lastZ = child->zOrder();
    }
    EXPECT_EQ(lobby->childByTag(nsLayerId::LobbyQuestLayer), nullptr) << "a layer the table lacks is left out";

    EXPECT_EQ(topBarText(LobbyTopBarLayer::GoldLabelTag), "1,234,567");
    EXPECT_EQ(topBarText(LobbyTopBarLayer::GemLabelTag), "1,200");
    EXPECT_EQ(topBarText(LobbyTopBarLayer::PotionCountTag), "3");
    EXPECT_EQ(topBarText(LobbyTopBarLayer::LevelLabelTag), "17");
    EXPECT_EQ(SoundManager::getInstance()->getBackgroundMusicVolume(), LobbyScene::MUSIC_VOLUME);

    // Later changes follow the user events; an event without payload does nothing.
    user()->addGold(-234567);
    EXPECT_EQ(topBarText(LobbyTopBarLayer::GoldLabelTag), "1,000,000");
    nsKWEngine::UserEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onUserGoldUpdate);
    EXPECT_EQ(topBarText(LobbyTopBarLayer::GoldLabelTag), "1,000,000");
}

TEST_F(LobbyTest, TheBannerHidesWhileAWindowIsOpenAndShowsOnTheFrameAfterTheLastOneGoes) {
    enterLobby();
    EXPECT_TRUE(lobby->isBannerShown());

    BaseLayer* options = openWindow(nsLayerId::OptionWindowLayer);
    ASSERT_NE(options, nullptr);
    // The banner's state is read after a frame step, both when the window opens and when it goes;
    // one step has to be enough.
    frames(1);
    EXPECT_FALSE(lobby->isBannerShown());

    LayerManager::getInstance()->removeLayer(options);
    frames(1);
    EXPECT_TRUE(lobby->isBannerShown());
}

TEST_F(LobbyTest, BackNotificationsAreLockedAtEntryAndABurstOpensOneExitQuestion) {
    enterLobby();
    dispatchBackNotification();  // within the first 0.1 s
    frames(3);
    EXPECT_EQ(windowsOpen(nsLayerId::MessageWindowLayer), 0);

    // With the frame of entering and the 3 above this makes 10 frames, about 0.17 s, which is past
    // the lock at entry.
    frames(6);
    dispatchBackNotification();
    dispatchBackNotification();
    frames(3);
    dispatchBackNotification();  // still within 0.3 s of the first
    // 23 frames, about 0.38 s, have passed since the first notification of the burst, so the 0.3 s
    // lock is over before the next one is sent.
    frames(20);
    EXPECT_EQ(windowsOpen(nsLayerId::MessageWindowLayer), 1);

    // Once the lock is over the next one goes to the open question and closes it.
    dispatchBackNotification();
    frames(2);
    EXPECT_EQ(windowsOpen(nsLayerId::MessageWindowLayer), 0);
}

TEST_F(LobbyTest, TheBackKeyAsksBeforeLeavingAndNoKeepsTheGameRunning) {
    enterLobby();
    backKey();
    // Gives the question time to come in before its button is looked up and tapped.
    frames(20);
    ASSERT_NE(messageBox(), nullptr);
    EXPECT_EQ(messageBox()->getBoxData()->buttons.size(), 2u);
    EXPECT_EQ(messageBox()->getBoxData()->buttons[0]->type, MessageButtonNo);
    pressBoxButton(0);
    EXPECT_EQ(messageBox(), nullptr);
    EXPECT_EQ(runner()->runningScene(), lobby);
}

// ---- the top bar ----

TEST_F(LobbyTest, TheCountdownShowsTheTimeToTheClocksNextTenMinutesOrMaxWhenFull) {
    struct Case {
        int potions;
        int64_t clockAt;
        const char* time;  // nullptr: the countdown is hidden, MAX shows
    };
    const Case cases[] = {
        {4, CLOCK_START + 323, "04:37"},
        {0, CLOCK_START + 1, "09:59"},
        {5, CLOCK_START + 323, nullptr},
        {7, CLOCK_START + 323, nullptr},
    };
    for (const Case& c : cases) {
        clock = c.clockAt;
        // Moved together with the clock, so no potion is due on entry that would change the count
        // of the case.
        status()->potionTime = clock;
        status()->potion = c.potions;
        enterLobby();
        frames(1);
        frost::Node* time = topBar()->childByTag(LobbyTopBarLayer::PotionTimeTag);
        frost::Node* full = topBar()->childByTag(LobbyTopBarLayer::PotionFullTag);
        ASSERT_NE(time, nullptr);
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(time->isVisible(), c.time != nullptr) << c.potions << " potions";
        EXPECT_EQ(full->isVisible(), c.time == nullptr) << c.potions << " potions";
        if (c.time) {
            EXPECT_EQ(topBarText(LobbyTopBarLayer::PotionTimeTag), c.time);
        }
    }
}

// The countdown runs on frame time; the recharge reads the clock. A tick a
// moment before the clock reaches its multiple of 600 s (lag 1) must still
// bring the potion a second later, not a period later.
TEST_F(LobbyTest, TheCountdownRunsThroughARechargeAndThePotionArrivesWithIt) {
    for (int64_t lag : {0, 1}) {
        clockAtEntry = CLOCK_START - 10;
        clock = clockAtEntry;
        // The second round starts from zero again; otherwise its clock would begin 11 s ahead.
        frameCount = 0;
        status()->potionTime = clock;
        status()->potion = 3;
        enterLobby();
        // 30 frames are less than a second, so the clock stands at 10 s before the multiple, or 11
        // s with the lag. The text must follow the clock and not only the frames.
        play(0.5f, lag);
        // The countdown starts from what the clock says.
        EXPECT_EQ(topBarText(LobbyTopBarLayer::PotionTimeTag), "00:1" + std::to_string(lag)) << "lag " << lag;
        EXPECT_EQ(status()->potion, 3);

        // 606 frames have run and the clock has moved 10 s. Without lag it stands on the multiple,
        // but with lag 1 it reads 599999, one second short: the countdown is over and no potion is
        // due yet.
        play(9.6f, lag);  // the countdown has ended
        // At 696 frames the lagging clock reads 600000 as well, so the potion must be there in
        // both rounds.
        play(1.5f, lag);
        EXPECT_EQ(status()->potion, 4) << "lag " << lag;
        EXPECT_EQ(topBarText(LobbyTopBarLayer::PotionCountTag), "4");
        const std::string time = topBarText(LobbyTopBarLayer::PotionTimeTag);
        // The clock counts whole seconds and the countdown runs on frames, so the new period may
        // show any of these three.
        EXPECT_TRUE(time == "09:58" || time == "09:59" || time == "10:00") << "lag " << lag << ": " << time;

        // A whole period later, in one step of frame time and clock.
        clock = CLOCK_START + LobbyTopBarLayer::POTION_PERIOD + 1 - lag;
        topBar()->updateLayer(LobbyTopBarLayer::POTION_PERIOD);
        EXPECT_EQ(status()->potion, 5) << "one more after a whole period, lag " << lag;
        // The fifth potion fills the count, so MAX replaces the countdown.
        EXPECT_TRUE(topBar()->childByTag(LobbyTopBarLayer::PotionFullTag)->isVisible());
    }
}

TEST_F(LobbyTest, APotionForGoldIsPaidOnlyWithEnoughGoldAndOtherwiseTheShopIsOffered) {
    struct Case {
        uint32_t gold;
        uint32_t goldAfter;
        int potionsAfter;
    };
    // The price is 500: the exact sum is enough and leaves nothing, while one gold less buys
    // nothing.
    const Case cases[] = {
        {500, 0, 6},    // above five: a bought potion is not capped
        {499, 499, 5},  // nothing taken
    };
    for (const Case& c : cases) {
        status()->gold = c.gold;
        // At five the recharge adds nothing, so a sixth potion can only be the bought one.
        status()->potion = 5;
        enterLobby();
        frost::Node* plus = topBar()->childByTag(LobbyTopBarLayer::PotionPlusTag);
        ASSERT_NE(plus, nullptr);
        tap(centreOnScreen(plus));
        frames(20);
        pressBoxButton(1);  // yes
        EXPECT_EQ(status()->gold, c.goldAfter) << c.gold;
        EXPECT_EQ(status()->potion, c.potionsAfter) << c.gold;
        EXPECT_EQ(topBarText(LobbyTopBarLayer::PotionCountTag), std::to_string(c.potionsAfter));
        if (c.gold >= LobbyTopBarLayer::POTION_PRICE) {
            EXPECT_EQ(messageBox(), nullptr);
            continue;
        }
        // The refusal and the offer of the shop come in a second box, which needs its own time to
        // open.
        frames(20);
        ASSERT_NE(messageBox(), nullptr) << "the second box offers the shop";
        pressBoxButton(1);
        EXPECT_EQ(windowsOpen(nsLayerId::PurchaseWindowLayer), 1);
    }
}

TEST_F(LobbyTest, TheGoldPlusButtonTurnsAnOpenShopToItsGoldPageInsteadOfOpeningASecond) {
    enterLobby();
    frost::Node* plus = topBar()->childByTag(LobbyTopBarLayer::GoldPlusTag);
    ASSERT_NE(plus, nullptr);
    tap(centreOnScreen(plus));
    frames(2);
    ASSERT_EQ(windowsOpen(nsLayerId::PurchaseWindowLayer), 1);
    // Called directly instead of tapped, so the press reaches the bar whatever the open shop
    // covers.
    topBar()->goldButtonTouchEvent(nullptr, frost::ui::TouchEventType::ENDED);
    frames(2);
    EXPECT_EQ(windowsOpen(nsLayerId::PurchaseWindowLayer), 1);
}

// ---- the character panel ----

TEST_F(LobbyTest, ThePanelFollowsTheSelectedCharacterAndIgnoresUnknownOnes) {
    // Owned at level 3 before the lobby opens, so that the level label has something to show when
    // this character is selected. The panel starts with 1000.
    user()->getUserPossession()->addCharacter(1001, 3);
    enterLobby();
    auto* panel = layer<LobbyUserLayer>(nsLayerId::LobbyUserLayer);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getShownCharacter(), 1000);

    int code = 1001;
    nsKWEngine::UserEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onUserCharacterSelect, &code);
    auto* illust = dynamic_cast<SpriteNode*>(panel->childByTag(LobbyUserLayer::IllustTag));
    ASSERT_NE(illust, nullptr);
    EXPECT_EQ(illust->getAnimationKey(), "ILLUST_KEFFA");
    EXPECT_EQ(countTag(panel, LobbyUserLayer::IllustTag), 1) << "the old illustration went";
    auto* level = dynamic_cast<frost::ui::BitmapText*>(panel->childByTag(LobbyUserLayer::LevelLabelTag));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->text(), "3");
    ASSERT_NE(panel->childByTag(LobbyUserLayer::NameTag), nullptr);

    // The payload is a pointer to this variable, which now holds another value. The panel still
    // answers 1001, so it keeps its own copy of the code.
    code = 4242;
    nsKWEngine::UserEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onUserCharacterSelect, &code);
    EXPECT_EQ(panel->getShownCharacter(), 1001);
    // The same node as before, not a new one with the same picture: an unknown code must leave the
    // panel untouched.
    EXPECT_EQ(panel->childByTag(LobbyUserLayer::IllustTag), illust);
}

TEST_F(LobbyTest, PanelButtonsOpenTheShopAndAWindowNotBuiltYetIsHarmless) {
    enterLobby();
    auto* panel = layer<LobbyUserLayer>(nsLayerId::LobbyUserLayer);
    tap(centreOnScreen(panel->childByTag(LobbyUserLayer::CharacterButtonTag)));
    auto* background = layer<LobbyLayer>(nsLayerId::LobbyLayer);
    // The start button and the character button lead to windows this controller does not build.
    // Both taps must leave the lobby without an open window, and the shop button must still work
    // afterwards.
    tap(centreOnScreen(background->getStartButton()));
    frames(2);
    EXPECT_FALSE(lobby->hasOpenWindow());

    tap(centreOnScreen(panel->childByTag(LobbyUserLayer::ShopButtonTag)));
    frames(2);
    EXPECT_EQ(windowsOpen(nsLayerId::PurchaseWindowLayer), 1);
}

// ---- the reward pop-up ----

TEST_F(LobbyTest, TheRewardPopUpRunsOnTheFirstFrameOfTheFirstLobbyOnly) {
    int shown = 0;
    LobbyLayer::setRewardPopupHandler([&shown] { ++shown; });
    // Turned on again after SetUp switched it off. The first lobby uses the flag up, so the second
    // one, entered in the same test, finds nothing pending.
    LobbyLayer::setRewardPopupPending(true);
    enterLobby();
    frames(2);
    EXPECT_EQ(shown, 1);
    enterLobby();  // back from a run
    frames(2);
    EXPECT_EQ(shown, 1);
}

// ---- the banner carousel ----

TEST_F(LobbyTest, TheCarouselSlidesFirstAfterFiveSecondsThenEvery5Point7) {
    enterLobby();
    auto* ad = layer<RecordingADLayer>(nsLayerId::LobbyADLayer);
    ASSERT_NE(ad, nullptr);
    const float lived = 2 * lobbytest::FRAME;  // the frames of entering
    const struct {
        float at;  // seconds since the carousel was made
        // The changes fall at 5.0 s, 5.0 + 5.7 = 10.7 s and 10.7 + 5.7 = 16.4 s. The checks at
        // 10.7 and 16.4 land on the edge, where the old state must still hold. After state 2 it
        // goes back to 0.
        int state;
    } steps[] = {{4.95f, 0}, {5.05f, 1}, {10.7f, 1}, {10.8f, 2}, {16.4f, 2}, {16.5f, 0}};
    float now = lived;
    for (const auto& step : steps) {
        // Steps only the difference to the check before. The first one is 4.95 s less the 2 frames
        // already lived, which is 295 frames.
        slideFor(ad, step.at - now);
        now = step.at;
        EXPECT_EQ(ad->getSlideState(), step.state) << "at " << step.at << " s";
    }
    // After its 0.7 s slide banner 0 is in the middle of the window again.
    frames(50);
    EXPECT_EQ(ad->getBanner(0)->position(), ad->centre());
}

TEST_F(LobbyTest, OnlyTheBannerInViewTakesTapsAndParkedOnesLetTouchesThrough) {
    enterLobby();
    auto* ad = layer<RecordingADLayer>(nsLayerId::LobbyADLayer);
    ASSERT_NE(ad, nullptr);
    const frost::Vec2 middle = LobbyADLayer::WINDOW_CENTRE;
    tap(middle);
    EXPECT_EQ(ad->clicks, std::vector<int>{0});
    EXPECT_EQ(below->touches, 0);

    // Banners 1 and 2 and the extra copy rest right of the window, over
    // the character panel: the touch is not theirs.
    const frost::Vec2 rightRest = ad->getWindow()->toWorld(ad->rightRest());
    tap(rightRest);
    EXPECT_EQ(ad->clicks, std::vector<int>{0});
    EXPECT_EQ(below->touches, 1);

    // The frames of entering and tapping count too, so 5 s more carry the carousel past its first
    // change.
    slideFor(ad, 5.0f);  // banner 1 slides in
    frames(50);
    tap(middle);
    EXPECT_EQ(ad->clicks, (std::vector<int>{0, 1}));
}

// The address lookup is static and needs no lobby, so this test runs without the fixture. Valid
// types are 0 to 2; the last two checks take the values just outside, 3 and -1.
TEST(LobbyADAddresses, EveryBannerOpensAWebPageAndOtherTypesNothing) {
    for (int type = 0; type < LobbyADLayer::BANNER_COUNT; ++type)
        EXPECT_EQ(std::string(LobbyADLayer::adAddress(type)).rfind("https://", 0), 0u) << type;
    EXPECT_STREQ(LobbyADLayer::adAddress(3), "");
    EXPECT_STREQ(LobbyADLayer::adAddress(-1), "");
}

}  // namespace

namespace {
TEST_F(LobbyTest, WindowsOpenedFromTheTopBarTakeTheirOwnTaps) {
    enterLobby();
    tap(centreOnScreen(topBar()->childByTag(LobbyTopBarLayer::OptionButtonTag)));
    // Lets the window settle before the place of its switch is worked out for the tap.
    frames(30);
    BaseLayer* options = dynamic_cast<BaseLayer*>(lobby->childByTag(nsLayerId::OptionWindowLayer));
    ASSERT_NE(options, nullptr);
    frost::Node* music = dynamic_cast<OptionWindowLayer*>(options)->getContainer()->childByTag(OptionWindowLayer::BgmSwitchTag);
    ASSERT_NE(music, nullptr);
    // Compared with the value before the tap, so the test does not depend on the starting setting.
    // A tap handled twice would flip it back and fail as well.
    const bool before = appData->bgmOn;
    tap(centreOnScreen(music));
    frames(2);
    EXPECT_NE(appData->bgmOn, before);
}
}  // namespace
