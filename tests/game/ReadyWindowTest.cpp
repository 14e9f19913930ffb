// The ready window: the booster tabs with their counts, names, prices and
// descriptions; buying a booster for gold (one save with both sides) or
// being offered the shop; starting the run with and without a potion; and
// closing by button and back key.
#include <string>
#include <vector>

#include "RunWindowTestSupport.h"
#include "data/UniqueCode.h"
#include "engine/EventNames.h"
#include "frost/base/Log.h"
#include "frost/text/Label.h"
#include "frost/ui/Text.h"
#include "ui/KWButton.h"
#include "ui/KWTabButton.h"
#include "ui/KWTabMenu.h"

using namespace runwindowtest;

namespace {

constexpr int READY = nsLayerId::ReadyWindowLayer;
// The time the tests' clock reports, in seconds. Being constexpr, it can be used in the clock
// lambdas without a capture.
constexpr int64_t NOW = 1'700'000'000;

// Opens the ready window on a user whose clock stands still and reads what the player would see
// through the tags of the window's children. The readers return an empty string when a label is
// missing, so a comparison fails with a message instead of crashing.
class ReadyWindowTest : public RunWindowTest {
protected:
    void SetUp() override {
        RunWindowTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it touches the user.
        if (IsSkipped()) return;
        user()->setClock([] { return NOW; });
        // Potions recharge with the time passed since potionTime. Setting it to the clock's own
        // time means that none is due until a test moves the clock.
        user()->getUserStatus()->potionTime = NOW;
    }
    ReadyWindowLayer* open() { return dynamic_cast<ReadyWindowLayer*>(openWindow(READY)); }
    static frost::Node* child(ReadyWindowLayer* window, int tag) { return window->getContainer()->childByTag(tag); }
    static std::string price(ReadyWindowLayer* window) {
        auto* label = dynamic_cast<frost::ui::BitmapText*>(child(window, ReadyWindowLayer::PriceTag));
        return label ? label->text() : "";
    }
    static std::string description(ReadyWindowLayer* window) {
        auto* label = dynamic_cast<frost::Label*>(child(window, ReadyWindowLayer::DescriptionTag));
        return label ? label->text() : "";
    }
    // A tab's index is also its child tag in the menu, and the number comes from the button's
    // count label.
    static std::string badge(ReadyWindowLayer* window, int tab) {
        auto* button = dynamic_cast<KWButton*>(window->getTabMenu()->childByTag(tab));
        return button && button->getCountLabel() ? button->getCountLabel()->text() : "";
    }
    void selectTab(ReadyWindowLayer* window, int tab) {
        tapNode(window->getTabMenu()->childByTag(tab));
        frames(1);
    }
    void pressBuy(ReadyWindowLayer* window) {
        tapNode(child(window, ReadyWindowLayer::BuyButtonTag));
        frames(1);
    }
    // Gives 0 both for an item never owned and for one whose count has dropped to 0.
    int owned(int code) const {
        const stItemPossession* item = user()->getUserPossession()->findItem(code);
        return item ? item->count : 0;
    }
    // Counts saves by the line that a successful write leaves in the log, so this text has to
    // change together with that message. Only writes made while the capture exists are seen.
    static int userFileWrites(const frost::LogCapture& log) {
        int writes = 0;
        for (const std::string& line : log.lines())
            if (line.find("write file success: udb00.dat") != std::string::npos) ++writes;
        return writes;
    }
};

TEST_F(ReadyWindowTest, OpensOnTheStartDashAndEachTabShowsItsBooster) {
    // The boosters are granted before the window opens, so the badges have to be right from the
    // start.
    user()->addItem(nsUniqueCode::RewardShield, 2);
    user()->addItem(nsUniqueCode::RewardStartDash, 1);
    ReadyWindowLayer* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTabMenu()->getSelectIndex(), 0);
    EXPECT_EQ(badge(window, 0), "1");
    EXPECT_EQ(badge(window, 1), "0") << "a booster never owned keeps the badge's 0";
    EXPECT_EQ(badge(window, 2), "2");

    struct Case {
        int tab;
        const char* price;
        int text;
    };
    // Tab 0 comes last because it is already selected on opening; in this order every tap really
    // changes the tab.
    for (const Case& c : {Case{1, "300", 40001}, Case{2, "700", 40002}, Case{0, "400", 40000}}) {
        selectTab(window, c.tab);
        EXPECT_EQ(window->getTabMenu()->getSelectIndex(), c.tab);
        EXPECT_EQ(price(window), c.price) << "tab " << c.tab;
        EXPECT_EQ(description(window), LanguageTable::getInstance()->getLanguageString(c.text, "KR"));
        EXPECT_FALSE(description(window).empty());
        EXPECT_NE(child(window, ReadyWindowLayer::NameTag), nullptr);
    }
    // A code without a price gives 0, so a caller cannot treat 0 as a sign that the booster is on
    // sale.
    EXPECT_EQ(ReadyWindowLayer::getItemPrice(nsUniqueCode::RewardPotion), 0);
    EXPECT_EQ(ReadyWindowLayer::getItemPrice(5002), 0);
    EXPECT_EQ(ReadyWindowLayer::getItemPrice(5007), 0);
}

TEST_F(ReadyWindowTest, BuyingWithEnoughGoldPaysAndGrantsInOneSave) {
    // Exactly the shield's price of 700, which shows that having just enough is accepted and
    // leaves 0.
    user()->addGold(700);
    ReadyWindowLayer* window = open();
    ASSERT_NE(window, nullptr);
    selectTab(window, 2);

    // The capture begins after the gold was added and the tab chosen, so the only writes it can
    // count are those of the purchase.
    frost::LogCapture log;
    pressBuy(window);
    EXPECT_EQ(user()->getUserGold(), 0u);
    EXPECT_EQ(owned(nsUniqueCode::RewardShield), 1);
    EXPECT_EQ(badge(window, 2), "1");
    EXPECT_EQ(userFileWrites(log), 1) << "the price and the booster are saved together, once";

    // What is on disk holds both sides of the exchange.
    StorageManager::getInstance()->loadAllData();
    EXPECT_EQ(user()->getUserGold(), 0u);
    EXPECT_EQ(owned(nsUniqueCode::RewardShield), 1);
    EXPECT_EQ(messageBox(), nullptr);
}

TEST_F(ReadyWindowTest, ShortOfGoldNothingChangesAndTheShopIsOffered) {
    // One gold below the price of 700, the closest amount that must be refused.
    user()->addGold(699);
    ReadyWindowLayer* window = open();
    ASSERT_NE(window, nullptr);
    selectTab(window, 2);

    frost::LogCapture log;
    pressBuy(window);
    EXPECT_EQ(user()->getUserGold(), 699u);
    EXPECT_EQ(owned(nsUniqueCode::RewardShield), 0);
    EXPECT_EQ(userFileWrites(log), 0);

    // The refusal shows a message box with No first and Yes second. That order matters below,
    // where the button is pressed by its index.
    StandInWindow* box = messageBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->box, nullptr);
    EXPECT_EQ(box->box->message, LanguageTable::getInstance()->getLanguageString(100100, "KR"));
    ASSERT_EQ(box->box->buttons.size(), 2u);
    EXPECT_EQ(box->box->buttons[0]->type, MessageButtonNo);
    EXPECT_EQ(box->box->buttons[1]->type, MessageButtonYes);

    box->press(1);
    frames(2);
    auto* shop = dynamic_cast<StandInWindow*>(windowOpen(nsLayerId::PurchaseWindowLayer));
    ASSERT_NE(shop, nullptr) << "yes opens the shop";
    EXPECT_EQ(shop->shopPage, ReadyWindowLayer::SHOP_GOLD_PAGE);
    EXPECT_NE(windowOpen(READY), nullptr) << "the ready window stays under the shop";
}

// Pressing start settles the recharge before it looks at the potions. At the fixed time none is
// due, so the count stays 0 and the offer event goes out. One charge period later the same press
// finds 1 and asks for the game scene.
TEST_F(ReadyWindowTest, StartingNeedsAPotion) {
    ReadyWindowLayer* window = open();
    ASSERT_NE(window, nullptr);
    EventRecorder offers(nsKWEngine::UserEventDispatcher::getInstance(),
                         nsKWEngine::nsEvent::onOpenPotionChargingWindow);

    user()->getUserStatus()->potion = 0;
    tapNode(window->getContainer()->childByTag(ReadyWindowLayer::StartButtonTag));
    frames(1);
    EXPECT_TRUE(scenesAsked.empty()) << "no run without a potion";
    EXPECT_EQ(offers.flags.size(), 1u) << "the lobby is asked for its potion offer";
    EXPECT_NE(windowOpen(READY), nullptr);
    EXPECT_EQ(user()->getUserStatus()->potion, 0) << "nothing is spent";

    // A minute boundary passed on the clock recharges one potion first.
    user()->setClock([] { return NOW + UserData::CHARGE_SECONDS; });
    tapNode(window->getContainer()->childByTag(ReadyWindowLayer::StartButtonTag));
    frames(1);
    EXPECT_EQ(scenesAsked, std::vector<int>{nsSceneId::Game});
    // Still the single offer from the first press: a start that succeeds sends no second one.
    EXPECT_EQ(offers.flags.size(), 1u);
    // The press leaves the recharged potion in the count, so code that follows must not assume it
    // is already paid.
    EXPECT_EQ(user()->getUserStatus()->potion, 1) << "the potion is spent when the run is readied";
}

TEST_F(ReadyWindowTest, CloseButtonAndBackKeyCloseIt) {
    ReadyWindowLayer* window = open();
    ASSERT_NE(window, nullptr);
    backKey();
    frames(2);
    EXPECT_EQ(windowOpen(READY), nullptr);

    // The first window is gone after the back key, so the close button is tried on a newly opened
    // one and the old pointer is replaced.
    window = open();
    ASSERT_NE(window, nullptr);
    tapNode(window->getContainer()->childByTag(BaseWindowLayer::CloseXButtonTag));
    frames(2);
    EXPECT_EQ(windowOpen(READY), nullptr);
    // Covers both rounds, since the count of the screen below is not reset between them.
    EXPECT_EQ(under->touches, 0) << "no touch on the window reached the screen below";
}

}  // namespace
