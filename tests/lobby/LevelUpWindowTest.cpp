// The level-up window and the ability bars: a level bought with gold (the
// gold and the level in one save), too little gold, the last level closing
// the window, and bars that never fill past their end.
#include "CharacterQuestTestSupport.h"
#include "data/UniqueCode.h"
#include "engine/KWByteArray.h"
#include "lobby/AbilityProgessBar.h"
#include "lobby/LevelUpButton.h"

using namespace cqtest;

namespace {

// These tests buy levels in the level-up window and check the gauges that show a character's
// abilities. The window learns its character from a byte array passed in when it opens, and it
// reads level and gold from the shared player, so a test sets those first. Purchases are checked
// in memory, by the level-up event and on disk. The gauge tests compare text, fill and running
// label actions, either on bars made alone or on the window's current and next rows.
class LevelUpWindowTest : public CharacterQuestTest {
protected:
    // The byte array holds just the character code and lives on this stack frame. It outlasts the
    // settle frames inside openWindow but not this call, so the window has to read it by then.
    LevelUpWindowLayer* openLevelUp(int code) {
        nsKWEngine::KWByteArray data;
        data.writeInt(code);
        openWindow(nsLayerId::LevelUpWindowLayer, &data);
        return window<LevelUpWindowLayer>(nsLayerId::LevelUpWindowLayer);
    }
    // Searches the player's possessions on each call, so a test sees the level as it stands now.
    stCharPossession* tavo() const {
        return user()->getUserPossession()->findCharacter(nsUniqueCode::CharacterTavo);
    }
};

// Counts level-up announcements, so a repeated one is seen as well as a lacking one. It
// unregisters in its destructor, which runs at the end of the test body, before TearDown destroys
// the dispatcher.
class LevelUpListener : public nsKWEngine::KWObject {
public:
    LevelUpListener() {
        nsKWEngine::UserEventDispatcher::getInstance()->addEventListener(nsKWEngine::nsEvent::onUserCharacterLevelUp,
                                                                        this, &LevelUpListener::heard);
    }
    ~LevelUpListener() override { nsKWEngine::UserEventDispatcher::getInstance()->removeEventListener(this); }
    void heard(nsKWEngine::KWEvent*) { ++count; }
    int count = 0;
};

TEST_F(LevelUpWindowTest, ALevelCostsItsPriceAndReachesTheDiskWithTheGold) {
    status()->gold = 500;  // exactly the price of level 2
    user()->save();
    LevelUpWindowLayer* levelUp = openLevelUp(nsUniqueCode::CharacterTavo);
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->getLevelUpButton()->getCostLabel()->text(), "500");
    LevelUpListener listener;
    // Listener and watch are made after the setup save and the window's opening, so they cover the
    // purchase alone.
    DiskWatch watch(folder);

    // Taps a fixed screen point instead of calling levelUp, so the button's place and its touch
    // handling are tested too.
    tap(LevelUpWindowLayer::LEVEL_UP_BUTTON_ON_SCREEN);
    frames(SETTLE_FRAMES);
    EXPECT_EQ(status()->gold, 0u);
    EXPECT_EQ(tavo()->level, 2);
    EXPECT_EQ(listener.count, 1);
    for (const DiskWatch::Seen& seen : watch.seen) EXPECT_TRUE(seen.filesAsBefore) << seen.name;
    auto disk = readDisk();
    EXPECT_EQ(disk->user.getUserGold(), 0u);
    EXPECT_EQ(disk->user.getUserPossession()->findCharacter(nsUniqueCode::CharacterTavo)->level, 2);
    // The window now offers level 3 for its price.
    EXPECT_EQ(levelUp->getLevelUpButton()->getCostLabel()->text(), "1,000");

    // One gold short of that: the shop is offered and nothing changes.
    status()->gold = 999;
    // The price is now 1000, so 999 must be refused. The listener's count staying at 1 shows that
    // the refusal announces no level.
    tap(LevelUpWindowLayer::LEVEL_UP_BUTTON_ON_SCREEN);
    frames(SETTLE_FRAMES);
    EXPECT_EQ(messageText(), LanguageTable::getInstance()->getLanguageString(100100));
    EXPECT_EQ(status()->gold, 999u);
    EXPECT_EQ(tavo()->level, 2);
    EXPECT_EQ(listener.count, 1);
}

// Level 10 is the last, so buying it from level 9 leaves nothing to offer: the level-up window
// goes away and the character window's own button is disabled.
TEST_F(LevelUpWindowTest, TheLastLevelClosesTheWindowAndLocksTheButton) {
    tavo()->level = 9;
    status()->gold = 100000;
    // Opened first so that it is already there when the level changes; its button must follow
    // without the window being reopened.
    openWindow(nsLayerId::VersatileWindowLayer, nullptr);
    LevelUpWindowLayer* levelUp = openLevelUp(nsUniqueCode::CharacterTavo);
    ASSERT_NE(levelUp, nullptr);
    levelUp->levelUp();
    // The closing animation needs these frames before the lookup below can find the window gone.
    frames(SETTLE_FRAMES);
    EXPECT_EQ(tavo()->level, 10);
    EXPECT_EQ(window<LevelUpWindowLayer>(nsLayerId::LevelUpWindowLayer), nullptr);
    auto* characters = window<VersatileWindowLayer>(nsLayerId::VersatileWindowLayer);
    ASSERT_NE(characters, nullptr);
    auto* button =
        static_cast<KWButton*>(characters->getContainer()->childByTag(VersatileWindowLayer::LevelUpButtonTag));
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(LevelUpWindowTest, BarsShowWholeSecondsAndStopAtTheirEnds) {
    struct Case {
        _enAbiltyType type;
        float seconds;
        const char* text;
        int percent;
    };
    // Text and fill are worked out separately. Magnet 7.5 prints 7 but fills 50 percent, so its
    // gauge ends at 15 and the fill uses the unrounded value (7 of 15 would be about 46). Cloud
    // ends at 10: 12 still prints 12 while the fill stops at 100. A negative value keeps its text
    // and fills 0.
    const Case cases[] = {
        {AbilityMagnet, 7.5f, "7", 50}, {AbilityFly, 3, "3", 50},      {AbilityStrong, 0, "0", 0},
        {AbilityCloud, 12, "12", 100},  {AbilityCloud, 10, "10", 100}, {AbilityFly, -2, "-2", 0},
    };
    for (const Case& c : cases) {
        AbilityProgessBar* bar = AbilityProgessBar::create(c.type);
        ASSERT_NE(bar, nullptr);
        bar->setText(c.seconds);
        EXPECT_EQ(bar->getValueText(), c.text) << c.type << " at " << c.seconds;
        EXPECT_EQ(bar->getPercent(), c.percent) << c.type << " at " << c.seconds;
    }
}

TEST_F(LevelUpWindowTest, TheNextLevelsRaisedAbilitiesStandOut) {
    // Ulgar at level 9: cloud 4 + 7 now, 4 + 8 next (past the gauge's end),
    // magnet 7.5 -> 8 raised, fly 1.1 -> 1.5 raised.
    user()->getUserPossession()->addCharacter(nsUniqueCode::CharacterUlgar, 9);
    LevelUpWindowLayer* levelUp = openLevelUp(nsUniqueCode::CharacterUlgar);
    ASSERT_NE(levelUp, nullptr);
    // A row's tags follow the order of the ability types, so the magnet's tag plus the type finds
    // any bar in that row.
    AbilityProgessBar* nextCloud = levelUp->getBar(LevelUpWindowLayer::NextMagnetTag + static_cast<int>(AbilityCloud));
    EXPECT_EQ(nextCloud->getValueText(), "12");
    EXPECT_EQ(nextCloud->getPercent(), 100);
    // The current 11 seconds are past the end as well, so both cloud gauges look full and only the
    // numbers differ.
    EXPECT_EQ(levelUp->getBar(LevelUpWindowLayer::CurrentMagnetTag + static_cast<int>(AbilityCloud))->getPercent(), 100);
    levelUp->updateUI();
    // Counts the actions running on a next-row value label, which is how a raised ability is made
    // to stand out.
    auto pops = [levelUp](int type) {
        return levelUp->getBar(LevelUpWindowLayer::NextMagnetTag + type)->getValueLabel()->runningActionCount();
    };
    // No frame runs between updateUI and these counts, so actions it has just started cannot have
    // ended yet.
    EXPECT_EQ(pops(AbilityMagnet), 1u);
    EXPECT_EQ(pops(AbilityFly), 1u);

    // At the last level the table repeats its last entry: nothing is raised.
    user()->getUserPossession()->findCharacter(nsUniqueCode::CharacterUlgar)->level = 10;
    // The pops counted above have had no frame to finish in, so reaching 0 requires this refresh
    // to stop them as well as start none.
    levelUp->updateUI();
    for (int type = AbilityMagnet; type <= AbilityCloud; ++type)
        EXPECT_EQ(pops(type), 0u) << type;
}

}  // namespace
