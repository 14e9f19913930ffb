// The character window: buying a character with gold or gems (one save
// holding the price and the character), refusals that change nothing,
// an owned character bought again for nothing, selecting a card, and the
// coming-soon characters that can be looked at but not had.
#include <algorithm>

#include "CharacterQuestTestSupport.h"
#include "data/UniqueCode.h"
#include "lobby/AbilityProgessBar.h"
#include "lobby/CharacterBuyButton.h"
#include "lobby/CharacterListViewItem.h"

using namespace cqtest;

namespace {

// These tests drive the character window through taps, direct calls and events, then compare the
// player in memory, the cards and the save files. Each test sets level and money before opening
// the window, because the level decides whether a card asks for gold or gems. A purchase runs from
// the card's buy button through a message box to the grant and the selection. Where writes matter,
// a DiskWatch is made after the setup save, so its snapshot already holds the starting state.
class CharacterWindowTest : public CharacterQuestTest {
protected:
    // Looks the window up again by id after the pop-in frames, so the result is null if it did not
    // stay open as a popup or has another type.
    VersatileWindowLayer* openCharacterWindow() {
        openWindow(nsLayerId::VersatileWindowLayer, nullptr);
        return window<VersatileWindowLayer>(nsLayerId::VersatileWindowLayer);
    }
    // Counts entries instead of finding the first one, so a character granted twice shows up as 2.
    int ownedCount(int code) const {
        const auto& owned = user()->getUserPossession()->characters;
        return static_cast<int>(std::count_if(owned.begin(), owned.end(),
                                              [code](const auto& entry) { return entry->characterId == code; }));
    }
    // Prices come from the loaded table, so the purchase tests follow a price change without
    // edits.
    stCharacterData* keffa() const { return CharacterTable::getInstance()->getCharacterData(nsUniqueCode::CharacterKeffa); }
};

// One round of the purchase test: the player's level, the mode the card must then show and the
// currency that must pay.
struct BuyCase {
    const char* name;
    int level;        // the player's level decides gold (unlocked) or gems
    int buyMode;      // the card's mode it shows
    bool payWithGems;
};

TEST_F(CharacterWindowTest, BuyingPaysAndGrantsInOneSaveThenSelects) {
    const BuyCase cases[] = {
        {"gold", 10, CharacterBuyButton::ModeGold, false},
        {"gems", 1, CharacterBuyButton::ModeGem, true},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one player, so the Keffa bought in the gold round has to go before the
        // gem round, and Tavo is selected again to make the later change of selection visible.
        user()->getUserPossession()->characters.clear();
        user()->getUserPossession()->defaultUserPossession();
        status()->selectedCharacter = nsUniqueCode::CharacterTavo;
        status()->level = c.level;
        // The player gets exactly the price in one currency and none of the other. Both balances
        // at 0 afterwards therefore mean that the price was taken once, from the right one.
        status()->gold = c.payWithGems ? 0 : static_cast<uint32_t>(keffa()->goldPrice);
        status()->diamond = c.payWithGems ? static_cast<uint32_t>(keffa()->gemPrice) : 0;
        // Puts the starting state on disk before the watch takes its snapshot.
        user()->save();

        VersatileWindowLayer* characters = openCharacterWindow();
        ASSERT_NE(characters, nullptr);
        CharacterListViewItem* card = characters->getCard(nsUniqueCode::CharacterKeffa);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getBuyMode(), c.buyMode);
        EXPECT_FALSE(card->isPossession());

        // The tap only opens the question; nothing is bought until the message box is answered.
        tapNode(card->getBuyButton());
        frames(SETTLE_FRAMES);
        EXPECT_NE(messageText().find("Keffa"), std::string::npos) << messageText();
        // Made after the setup save and before the answer, so the snapshot is the state just
        // before the purchase. It stops listening when the round's scope ends.
        DiskWatch watch(folder);
        pressMessageButton(1);  // yes

        EXPECT_EQ(status()->gold, 0u);
        EXPECT_EQ(status()->diamond, 0u);
        EXPECT_EQ(ownedCount(nsUniqueCode::CharacterKeffa), 1);
        EXPECT_TRUE(card->isPossession());
        EXPECT_EQ(status()->selectedCharacter, nsUniqueCode::CharacterKeffa);
        EXPECT_EQ(characters->getCurrentCode(), nsUniqueCode::CharacterKeffa);
        // Every announcement came before the files changed: one save, at the end.
        ASSERT_FALSE(watch.seen.empty());
        // Each entry compared the files at the moment of its announcement. If the gold were saved
        // before the character was granted, a later announcement would find changed files and fail
        // here.
        for (const DiskWatch::Seen& seen : watch.seen) EXPECT_TRUE(seen.filesAsBefore) << seen.name;
        EXPECT_TRUE(watch.filesChanged());

        // Loads the user file into a separate player, so these checks cannot pass on values that
        // exist only in memory.
        auto disk = readDisk();
        EXPECT_EQ(disk->user.getUserGold(), 0u);
        EXPECT_EQ(disk->user.getUserDiamond(), 0u);
        ASSERT_NE(disk->user.getUserPossession()->findCharacter(nsUniqueCode::CharacterKeffa), nullptr);
        EXPECT_EQ(disk->user.getUserPossession()->findCharacter(nsUniqueCode::CharacterKeffa)->level, 1);
        EXPECT_EQ(disk->user.getUserStatus()->selectedCharacter, nsUniqueCode::CharacterKeffa);

        // The next round opens the same window id, so this one is closed and given its closing
        // frames first.
        characters->closeWindow();
        frames(SETTLE_FRAMES);
    }
}

// Being one coin short is the tightest refusal: a price check off by one would let the purchase
// through. Both refusals must leave money, characters and files alone, though only the gold one
// offers the shop.
TEST_F(CharacterWindowTest, TooLittleMoneyBuysNothing) {
    struct Case {
        const char* name;
        int level;
        bool expectShopOffer;  // gold: the shop is offered; gems: nothing opens
    };
    const Case cases[] = {{"one gold short", 10, true}, {"one gem short", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        status()->level = c.level;
        // Both balances are one short in both rounds, so only the level decides which refusal is
        // met.
        status()->gold = static_cast<uint32_t>(keffa()->goldPrice - 1);
        status()->diamond = static_cast<uint32_t>(keffa()->gemPrice - 1);
        user()->save();
        VersatileWindowLayer* characters = openCharacterWindow();
        ASSERT_NE(characters, nullptr);
        DiskWatch watch(folder);
        tapNode(characters->getCard(nsUniqueCode::CharacterKeffa)->getBuyButton());
        frames(SETTLE_FRAMES);

        if (c.expectShopOffer) {
            EXPECT_EQ(messageText(), LanguageTable::getInstance()->getLanguageString(100100));
            pressMessageButton(1);  // yes: the shop's gold page
            // WindowTable notes each id it is asked for and builds a bare window for the shop, so
            // the last noted id shows where the yes button led.
            EXPECT_EQ(table->asked.back(), nsLayerId::PurchaseWindowLayer);
        } else {
            EXPECT_EQ(messageBox(), nullptr);
        }
        EXPECT_EQ(status()->gold, static_cast<uint32_t>(keffa()->goldPrice - 1));
        EXPECT_EQ(status()->diamond, static_cast<uint32_t>(keffa()->gemPrice - 1));
        EXPECT_EQ(ownedCount(nsUniqueCode::CharacterKeffa), 0);
        EXPECT_FALSE(watch.filesChanged());
        // Windows may still be open here, so the whole scene is replaced instead of closing them
        // one by one. The scene member must be renewed too, because openWindow adds the next
        // window to it.
        runner()->purge();
        scene = frost::Scene::create();
        runner()->runFirstScene(scene);
        frames(1);
    }
}

// Covers a card that is out of date: it was built while Keffa was not owned, and she is added
// behind its back.
TEST_F(CharacterWindowTest, AnOwnedCharacterBoughtAgainCostsNothing) {
    status()->level = 10;
    status()->gold = 100000;
    VersatileWindowLayer* characters = openCharacterWindow();
    CharacterListViewItem* card = characters->getCard(nsUniqueCode::CharacterKeffa);
    ASSERT_NE(card, nullptr);
    // The character arrived another way while the card still offers it.
    user()->getUserPossession()->addCharacter(nsUniqueCode::CharacterKeffa, 4);
    // Calling the card directly skips the question and goes straight to the exchange, which has to
    // notice the ownership itself. It must keep her at level 4, add no second entry and refresh
    // the card.
    card->buyCharacter();

    EXPECT_EQ(status()->gold, 100000u);
    EXPECT_EQ(ownedCount(nsUniqueCode::CharacterKeffa), 1);
    EXPECT_EQ(user()->getUserPossession()->findCharacter(nsUniqueCode::CharacterKeffa)->level, 4);
    EXPECT_TRUE(card->isPossession());
}

TEST_F(CharacterWindowTest, TappingAnOwnedCardSelectsItAndSavesTheChoice) {
    user()->getUserPossession()->addCharacter(nsUniqueCode::CharacterKeffa, 3);
    user()->save();
    VersatileWindowLayer* characters = openCharacterWindow();
    CharacterListViewItem* tavo = characters->getCard(nsUniqueCode::CharacterTavo);
    CharacterListViewItem* card = characters->getCard(nsUniqueCode::CharacterKeffa);
    ASSERT_TRUE(tavo && card);
    EXPECT_TRUE(tavo->isSelected());

    // Taps the card's touch area, not its buy button, so this is a selection and opens no
    // purchase.
    tapNode(card->getTouchArea());
    frames(SETTLE_FRAMES);
    EXPECT_EQ(status()->selectedCharacter, nsUniqueCode::CharacterKeffa);
    EXPECT_TRUE(card->isSelected());
    EXPECT_FALSE(tavo->isSelected());
    EXPECT_EQ(characters->getCurrentCode(), nsUniqueCode::CharacterKeffa);
    EXPECT_EQ(readDisk()->user.getUserStatus()->selectedCharacter, nsUniqueCode::CharacterKeffa);
    // The bottom bar shows Keffa at level 3: magnet 2.5 + 0.7 seconds.
    EXPECT_EQ(characters->getBar(VersatileWindowLayer::MagnetBarTag)->getValueText(), "3");
}

TEST_F(CharacterWindowTest, ComingSoonCharactersAreShownButCannotBeHad) {
    // Level and money are set high so that neither can be the reason for a refusal.
    status()->level = 30;
    status()->gold = 1000000;
    status()->diamond = 1000;
    VersatileWindowLayer* characters = openCharacterWindow();
    for (int code : {nsUniqueCode::CharacterDragon, nsUniqueCode::CharacterPrincess}) {
        SCOPED_TRACE(code);
        CharacterListViewItem* card = characters->getCard(code);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->childByTag(CharacterListViewItem::BadgeTag)->isVisible());
        EXPECT_FALSE(card->childByTag(CharacterListViewItem::NameTag)->isVisible());
        EXPECT_EQ(card->getBuyMode(), CharacterBuyButton::ModeNotForSale);
        EXPECT_FALSE(card->getTouchArea()->isEnabled());
        EXPECT_FALSE(card->getBuyButton()->isEnabled());

        // The disabled controls already stop taps, so the purchase and the selection are also
        // tried without them: first by a direct call, then by the event that asks for a selection.
        // Neither may grant or select the character.
        card->buyCharacter();
        // The event carries a pointer to the code, so the value needs a variable that outlives the
        // dispatch.
        int wanted = code;
        nsKWEngine::UserEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onUserCharacterSelect, &wanted);
        EXPECT_EQ(ownedCount(code), 0);
        EXPECT_EQ(status()->selectedCharacter, nsUniqueCode::CharacterTavo);
    }
    // Checked after the loop, so a charge for either character would show.
    EXPECT_EQ(status()->gold, 1000000u);
    EXPECT_EQ(status()->diamond, 1000u);
}

}  // namespace
