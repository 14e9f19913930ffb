// The shop: the gold page with its five packs, selecting a card, buying a
// pack (the confirmation, the gems paid and the gold granted reaching the
// disk together), too few gems, gems spent before the answer, a page
// without packs, and closing.
#include <string>
#include <vector>

#include "SmallWindowFixture.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWEvent.h"
#include "frost/text/Label.h"
#include "frost/ui/ListView.h"
#include "frost/ui/Text.h"
#include "lobby/GoldBuyButton.h"
#include "lobby/GoldListViewItem.h"

using lobbytest::SmallWindowTest;

namespace {

// Both ids double as the scene tags by which the tests find the shop and the question on top of
// it.
constexpr int SHOP = nsLayerId::PurchaseWindowLayer;
constexpr int BOX = nsLayerId::MessageWindowLayer;

// One reading of both totals, taken together so that a half-finished purchase shows up as a
// mismatched pair. The user data calls the gems diamond.
struct Balances {
    uint32_t gold = 0;
    uint32_t gems = 0;
};

// What a fresh start would read from the user file now.
Balances onDisk() {
    // Loading into separate user data keeps the balances in memory out of the result. The status
    // belongs to the local object, so its numbers are copied out before it goes.
    AppData fresh;
    StorageManager reader;
    reader.setContext(&fresh);
    reader.loadUserData();
    const stUserStatus* status = fresh.getUserData()->getUserStatus();
    return {status->gold, status->diamond};
}

// Reads the disk whenever the gold or gem total is announced.
class DiskWatcher : public frost::Object {
public:
    // The event itself is ignored. The file is read inside the callback, so each entry is the
    // state of the disk at the very moment of an announcement, in order.
    void onChange(nsKWEngine::KWEvent*) { seen.push_back(onDisk()); }
    std::vector<Balances> seen;
};

class PurchaseWindowTest : public SmallWindowTest {
protected:
    // The shop receives the address of this parameter, which is valid only until the method
    // returns. The page has to be read while the window opens or during these frames.
    PurchaseWindowLayer* open(int page = PurchaseWindowLayer::GOLD_PAGE) {
        auto* window = dynamic_cast<PurchaseWindowLayer*>(openWindow(SHOP, &page));
        frames(20);
        return window;
    }
    // Writes the fields directly and saves, so memory and disk agree before a test begins. The
    // tests call it before opening the shop.
    void setBalances(uint32_t gold, uint32_t gems) {
        user()->getUserStatus()->gold = gold;
        user()->getUserStatus()->diamond = gems;
        user()->save();
    }
    Balances inMemory() const { return {user()->getUserGold(), user()->getUserDiamond()}; }
    static std::string bottomText(PurchaseWindowLayer* shop) {
        auto* label = dynamic_cast<frost::Label*>(shop->getContainer()->childByTag(PurchaseWindowLayer::BottomTextTag));
        // The placeholder keeps a missing label apart from one whose text is empty, which is what
        // a page without packs shows.
        return label ? label->text() : "<none>";
    }
    static std::string bottomAmount(PurchaseWindowLayer* shop) {
        auto* number =
            dynamic_cast<frost::ui::BitmapText*>(shop->getContainer()->childByTag(PurchaseWindowLayer::BottomAmountTag));
        return number ? number->text() : "<none>";
    }
    // Null when no message box is open, which the tests use to check that a question was not asked
    // or has gone.
    MessageWindowLayer* box() const { return dynamic_cast<MessageWindowLayer*>(scene->childByTag(BOX)); }
    // Only presses the button; whether a question or a notice follows is left to the test. The 20
    // frames take that box past its pop-in, so answer() finds its buttons at their final places.
    void pressBuy(PurchaseWindowLayer* shop, int card) {
        GoldListViewItem* item = shop->getCard(card);
        ASSERT_NE(item, nullptr);
        tap(centreOnScreen(item->getBuyButton()));
        frames(20);
    }
    // Presses button `index` of the open message box.
    void answer(int index) {
        // Index 0 is no and 1 is yes in the purchase question, while the notice about too few gems
        // has only an ok at 0. The assertions end this helper, not the calling test.
        MessageWindowLayer* open = box();
        ASSERT_NE(open, nullptr);
        frost::Node* button = open->getContainer()->childByTag(MessageWindowLayer::BUTTON_TAG_BASE + index);
        ASSERT_NE(button, nullptr);
        tap(centreOnScreen(button));
        frames(2);
    }
};

TEST_F(PurchaseWindowTest, GoldPageListsTheFivePacksAndSelectsTheFirst) {
    PurchaseWindowLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getPage(), PurchaseWindowLayer::GOLD_PAGE);
    // Gold granted and gems asked, in the order of the cards.
    const std::vector<std::pair<int, int>> packs = {{50000, 5}, {110000, 10}, {230000, 20}, {365000, 30},
                                                    {500000, 40}};
    // The loop uses one index for the cards and the table, so the sizes have to match before it
    // starts.
    ASSERT_EQ(shop->getItemList()->items().size(), packs.size());
    for (size_t i = 0; i < packs.size(); ++i) {
        GoldListViewItem* card = shop->getCard(static_cast<int>(i));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getItem().gold, packs[i].first);
        EXPECT_EQ(card->getItem().diamond, packs[i].second);
        EXPECT_EQ(card->getBuyButton()->getDiamond(), packs[i].second);
        // The first card alone is selected, and the bottom bar below must describe that same card.
        EXPECT_EQ(card->isSelected(), i == 0) << i;
    }
    EXPECT_EQ(bottomAmount(shop), "50,000");
    EXPECT_EQ(bottomText(shop), "50,000 gold for 5 gems");
}

TEST_F(PurchaseWindowTest, TappingACardMovesTheSelection) {
    PurchaseWindowLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    GoldListViewItem* second = shop->getCard(1);
    // Aims at the product picture and not at the buy button, which would open the question instead
    // of moving the selection.
    tap(centreOnScreen(second->childByTag(GoldListViewItem::ProductTag)));
    frames(2);
    EXPECT_TRUE(second->isSelected());
    // The selection moves and does not add up: picking one card has to release the other.
    EXPECT_FALSE(shop->getCard(0)->isSelected());
    EXPECT_EQ(bottomAmount(shop), "110,000");
    EXPECT_EQ(bottomText(shop), "110,000 gold for 10 gems");
    // The selected card again: nothing changes, no question is asked.
    tap(centreOnScreen(second->childByTag(GoldListViewItem::ProductTag)));
    frames(2);
    EXPECT_TRUE(second->isSelected());
    EXPECT_EQ(box(), nullptr);
}

TEST_F(PurchaseWindowTest, BuyingWithEnoughGemsPaysAndGrantsInOneSave) {
    // Exactly the price of the first pack, the smallest balance that can still pay for it: 5 - 5 =
    // 0 gems and 1000 + 50000 = 51000 gold afterwards.
    setBalances(1000, 5);
    DiskWatcher watcher;
    // One watcher listens to both totals, so its list shows the disk at the gold and at the gem
    // announcement.
    nsKWEngine::UserEventDispatcher::getInstance()->addEventListener(nsKWEngine::nsEvent::onUserGoldUpdate, &watcher,
                                                         &DiskWatcher::onChange);
    nsKWEngine::UserEventDispatcher::getInstance()->addEventListener(nsKWEngine::nsEvent::onUserDiamondUpdate, &watcher,
                                                         &DiskWatcher::onChange);
    PurchaseWindowLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    pressBuy(shop, 0);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getBoxData()->message, "Buy 50,000 gold\nfor 5 gems?");
    answer(1);  // yes
    // The watcher lives on the stack and must be taken off the dispatcher before the test returns,
    // or a later announcement would call a dead object.
    nsKWEngine::UserEventDispatcher::getInstance()->removeEventListener(&watcher);

    EXPECT_EQ(inMemory().gold, 51000u);
    EXPECT_EQ(inMemory().gems, 0u);
    EXPECT_EQ(onDisk().gold, 51000u);
    EXPECT_EQ(onDisk().gems, 0u);
    // Whenever the change was announced the disk held either the old or the
    // new balances, never the price paid without the gold or the reverse.
    ASSERT_EQ(watcher.seen.size(), 2u);
    for (const Balances& seen : watcher.seen) {
        const bool before = seen.gold == 1000 && seen.gems == 5;
        const bool after = seen.gold == 51000 && seen.gems == 0;
        EXPECT_TRUE(before || after) << "disk held " << seen.gold << " gold, " << seen.gems << " gems";
    }
    EXPECT_EQ(box(), nullptr);
    EXPECT_NE(scene->childByTag(SHOP), nullptr);  // the shop stays open
}

TEST_F(PurchaseWindowTest, TooFewGemsBuyNothingAndSaySo) {
    // One gem short of the price of 5, the highest balance that must be refused.
    setBalances(1000, 4);
    PurchaseWindowLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    pressBuy(shop, 0);
    MessageWindowLayer* notice = box();
    ASSERT_NE(notice, nullptr);
    // A notice with a single ok, not the question, so there is no yes that could go on with the
    // purchase.
    ASSERT_EQ(notice->getBoxData()->buttons.size(), 1u);
    EXPECT_EQ(notice->getBoxData()->buttons[0]->type, MessageButtonOk);
    answer(0);
    EXPECT_EQ(inMemory().gold, 1000u);
    EXPECT_EQ(inMemory().gems, 4u);
    EXPECT_EQ(onDisk().gems, 4u);
}

TEST_F(PurchaseWindowTest, GemsSpentBeforeTheAnswerBuyNothing) {
    setBalances(0, 10);
    PurchaseWindowLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    pressBuy(shop, 1);  // 110,000 gold for 10 gems
    ASSERT_NE(box(), nullptr);
    // The question was asked with 10 gems and is answered with 4, so the balance has to be checked
    // again on yes. Taking 10 from an unsigned 4 would wrap round to 4294967290.
    user()->addDiamond(-6);
    answer(1);
    EXPECT_EQ(inMemory().gold, 0u);
    EXPECT_EQ(inMemory().gems, 4u);
    // Nothing was granted, so the gold in the file still has the value written at the start.
    EXPECT_EQ(onDisk().gold, 0u);
}

TEST_F(PurchaseWindowTest, BackKeyClosesTheQuestionFirstThenTheShop) {
    setBalances(0, 50);
    PurchaseWindowLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    pressBuy(shop, 2);
    ASSERT_NE(box(), nullptr);
    tap({400, 20});  // under the question, on the shop's status bar
    backKey();
    frames(2);
    EXPECT_EQ(box(), nullptr);
    // The first back key may close the question only; the shop must still hang in the scene.
    EXPECT_EQ(shop->parent(), scene);
    EXPECT_EQ(inMemory().gems, 50u);
    backKey();
    frames(2);
    EXPECT_EQ(scene->childByTag(SHOP), nullptr);
    // Covers the tap made while the question was open: neither window may let it through.
    EXPECT_EQ(under->touches, 0);
}

TEST_F(PurchaseWindowTest, PageWithoutPacksLeavesTheShopUsable) {
    PurchaseWindowLayer* shop = open();
    ASSERT_NE(shop, nullptr);
    shop->changeTab(7);
    frames(2);
    EXPECT_TRUE(shop->getItemList()->items().empty());
    EXPECT_EQ(bottomText(shop), "");
    // Selecting from an empty list must do nothing, as there is no card 0 to read; the shop still
    // has to answer its close button afterwards.
    shop->selectItem(0);
    tap(centreOnScreen(shop->getContainer()->childByTag(BaseWindowLayer::CloseXButtonTag)));
    frames(2);
    EXPECT_EQ(scene->childByTag(SHOP), nullptr);

    // Asked for a page it does not have, the shop opens on gold.
    PurchaseWindowLayer* other = open(7);
    ASSERT_NE(other, nullptr);
    // Unlike changeTab(7), which leaves an empty page, opening with an unknown page falls back to
    // gold and its five packs.
    EXPECT_EQ(other->getPage(), PurchaseWindowLayer::GOLD_PAGE);
    EXPECT_EQ(other->getItemList()->items().size(), 5u);
}

}  // namespace
