/*
 * Lives a simulated player's days in the booted game and records them as CSV rows and save
 * snapshots. live runs the sessions of each day; a session waits for its hour, enters the lobby
 * and then repeats claiming quests, spending, starting and playing a run. Spending goes through
 * the game's own windows and buttons, and its cost is measured as the drop in gold. The day's sums
 * gather in tally_, which live clears each morning and writeDay prints at the end. The game must
 * be booted beforehand, since the user data is used without a null check.
 */
#include "PlayerLife.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <vector>

#include "data/CharacterData.h"
#include "data/CharacterTable.h"
#include "data/QuestData.h"
#include "data/StorageManager.h"
#include "data/UserData.h"
#include "data/UserRecords.h"
#include "frost/core/Scene.h"
#include "game/ReadyWindowLayer.h"
#include "lobby/CharacterBuyButton.h"
#include "lobby/CharacterListViewItem.h"
#include "lobby/LevelUpWindowLayer.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyTopBarLayer.h"
#include "lobby/LobbyUserLayer.h"
#include "lobby/QuestListViewItem.h"
#include "lobby/VersatileWindowLayer.h"
#include "shell/LayerIds.h"
#include "ui/KWTabMenu.h"

namespace {

// The order is the order of buying: nextRunner takes the first one that is missing.
constexpr int RUNNERS[] = {1000, 1001, 1002, 1003};
constexpr int BOOSTERS[] = {5003, 5004, 5006};  // shield, last spurt, start dash
constexpr int START_FRAMES = 3;                  // frames for the scene change to the run
constexpr int MAX_POTION_TRIES = 40;             // waits for potions before a session gives up
constexpr frost::ui::TouchEventType TOUCH_END = frost::ui::TouchEventType::ENDED;

// The tab's position in the ready window. The profile parser lets only these three codes through,
// so -1 isn't reached from a parsed profile.
int boosterTab(int code) {
    switch (code) {
    case 5006: return 0;
    case 5004: return 1;
    case 5003: return 2;
    default: return -1;
    }
}

int owned(const UserData& user, int itemId) {
    const stItemPossession* item = user.getUserPossession()->findItem(itemId);
    return item ? item->count : 0;
}

// 0 stands for a runner not owned; writeDay counts runners by testing for a level above 0.
int runnerLevel(const UserData& user, int code) {
    const stCharPossession* runner = user.getUserPossession()->findCharacter(code);
    return runner ? runner->level : 0;
}

// Formats in UTC, so the date doesn't depend on the time zone of the machine.
std::string dateOf(int64_t seconds) {
    const std::time_t at = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&at, &parts);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    return text;
}

// Experience gained between two (level, experience) points, with the
// experience each level needs.
long expGained(const UserData& user, int levelBefore, unsigned expBefore, int levelAfter, unsigned expAfter) {
    if (levelAfter == levelBefore) return static_cast<long>(expAfter) - static_cast<long>(expBefore);
    long gained = static_cast<long>(expAfter);
    // Adds what was left of the first level, the full need of the levels between and the
    // experience in the new one. From level 3 with 40 to level 5 with 10, at needs of 100 and 150:
    // 10 + (100 - 40) + 150 = 220.
    for (int level = levelBefore; level < levelAfter; ++level) {
        const stExpData* need = user.getExpData(level - 1);
        gained += (need ? need->exp : 0) - (level == levelBefore ? static_cast<long>(expBefore) : 0);
    }
    return gained;
}

}  // namespace

// random_ is a stream of its own for the pilot's slips, apart from the random choices of the game.
// The same seed gives the same stream again.
PlayerLife::PlayerLife(GameDriver& game, stEconomyProfile profile, uint32_t seed, std::filesystem::path out)
    : game_(game), profile_(std::move(profile)), out_(std::move(out)), random_(seed ^ 0x9e3779b97f4a7c15ull) {}

// The columns must stay in the order of the values in writeDay; a column added here needs its
// value and format there.
const char* PlayerLife::daysHeader() {
    return "day,date,gold,gems,level,exp,runners,selected,lvl_1000,lvl_1001,lvl_1002,lvl_1003,"
           "quests_claimed,quests_claimed_total,runs,runs_total,meters,best_meters,run_gold,"
           "spent_runners,spent_levels,spent_boosters,spent_potions,potions,potions_short,wait_minutes,"
           "shield,last_spurt,start_dash";
}

// Must match the row that session prints, column by column.
const char* PlayerLife::runsHeader() {
    return "day,session,run,runner,runner_level,player_level,meters,speed_level,seconds,gold,exp,level_up,"
           "slipped,gave_up,boosters,plans";
}

long PlayerLife::gold() const { return static_cast<long>(game_.user()->getUserGold()); }

bool PlayerLife::live(int days, std::string& why) {
    // Both files start empty, so rows of an earlier life in the same folder are gone.
    days_.open(out_ / "days.csv", std::ios::trunc);
    runs_.open(out_ / "runs.csv", std::ios::trunc);
    if (!days_ || !runs_) {
        why = "cannot write into " + out_.string();
        return false;
    }
    days_ << daysHeader() << '\n';
    runs_ << runsHeader() << '\n';
    for (day_ = 1; day_ <= days; ++day_) {
        // Only the tally starts anew each day; runsTotal_ and questsTotal_ run on over the whole
        // life.
        tally_ = Tally{};
        for (int index = 0; index < profile_.sessionsPerDay; ++index)
            if (!session(day_, index, why)) return false;
        writeDay(day_);
        snapshotSaves(day_);
        std::fprintf(stderr, "economy: %s day %d: level %d, gold %ld, %d runs\n", profile_.name.c_str(), day_,
                     game_.user()->getUserLevel(), gold(), tally_.runs);
    }
    days_.flush();
    runs_.flush();
    return static_cast<bool>(days_) && static_cast<bool>(runs_);
}

bool PlayerLife::session(int day, int index, std::string& why) {
    session_ = index + 1;
    const int sessions = profile_.sessionsPerDay;
    // Spreads the sessions evenly, both ends included: hours 8 to 21 with 3 sessions give 8, 14.5
    // and 21. A single session takes the first hour, which also avoids dividing by zero.
    const double hour = sessions == 1 ? profile_.firstSessionHour
                                      : profile_.firstSessionHour + static_cast<double>(index) *
                                            (profile_.lastSessionHour - profile_.firstSessionHour) / (sessions - 1);
    // Days count from 1, so day 1 adds nothing to FIRST_DAY.
    const int64_t start = FIRST_DAY + (day - 1) * DAY_SECONDS + static_cast<int64_t>(hour * 3600);
    game_.wait(start - game_.now());  // a session that ran over starts at once
    if (!game_.enterLobby()) {
        why = "the lobby does not come up";
        return false;
    }
    for (int run = 1; run <= profile_.runsPerSession; ++run) {
        // Quests come first so that their rewards can be spent at once, and the next runner comes
        // before the ability levels, which would use up the gold for it.
        claimQuests();
        buyNextRunner();
        raiseAbilities();
        UserData& user = *game_.user();
        // Read after the purchases, so the row shows the level the run is played at.
        const int runner = user.getUserStatus()->selectedCharacter;
        const int runnerLvl = runnerLevel(user, runner);
        // Not being able to start ends the session, not the simulation; the quests are still
        // claimed below.
        if (!readyAndStart()) break;
        // Noted after the start, so gold spent on boosters and potions doesn't reduce the run's
        // gold.
        const int levelBefore = user.getUserLevel();
        const unsigned expBefore = user.getUserStatus()->exp;
        const long goldBefore = gold();
        int boosters = 0;
        // Adds 1 for each kind in stock, not for each piece: three shields and one start dash make
        // 2.
        for (int code : BOOSTERS) boosters += owned(user, code) > 0;
        const GameDriver::RunOutcome outcome = game_.playRun(profile_.skill, random_);
        if (!outcome.played) {
            why = "a run did not get under way";
            return false;
        }
        // Taken before going back to the lobby, so the difference covers the run alone.
        const long runGold = gold() - goldBefore;
        const long exp = expGained(user, levelBefore, expBefore, user.getUserLevel(), user.getUserStatus()->exp);
        ++tally_.runs;
        ++runsTotal_;
        tally_.meters += outcome.meters;
        tally_.runGold += runGold;
        char row[256];
        std::snprintf(row, sizeof row, "%d,%d,%d,%d,%d,%d,%u,%d,%.2f,%ld,%ld,%d,%d,%d,%d,%ld\n", day, session_, run,
                      runner, runnerLvl, levelBefore, outcome.meters, outcome.speedLevel, outcome.seconds, runGold,
                      exp, user.getUserLevel() > levelBefore ? 1 : 0, outcome.slipped ? 1 : 0,
                      outcome.gaveUp ? 1 : 0, boosters, outcome.plans);
        runs_ << row;
        if (!game_.enterLobby()) {
            why = "the lobby does not come back after a run";
            return false;
        }
    }
    // Catches the quests that the last run of the session completed.
    claimQuests();
    return true;
}

// Repeats until a pass claims nothing, because a claim may complete a further quest. A pass whose
// claims are all refused ends the loop too.
void PlayerLife::claimQuests() {
    UserData& user = *game_.user();
    for (bool claimed = true; claimed;) {
        claimed = false;
        // The complete quests are collected before the first claim, so a claim that alters the
        // lists can't disturb the walk over them.
        std::vector<stQuestData*> complete;
        for (const auto* list : {&user.getDailyQuests(), &user.getQuests()})
            for (stQuestData* quest : *list)
                if (quest->state == 2) complete.push_back(quest);
        for (stQuestData* quest : complete)
            if (QuestListViewItem::claimQuest(quest)) {
                ++tally_.questsClaimed;
                ++questsTotal_;
                claimed = true;
            }
        game_.closeWindows();
    }
}

// Skips special runners and those without table data. 0 means there is none left to buy, and any
// other result is sure to have table data, which the callers rely on.
int PlayerLife::nextRunner() const {
    const UserData& user = *game_.user();
    for (int code : RUNNERS) {
        const stCharacterData* character = CharacterTable::getInstance()->getCharacterData(code);
        if (character && !character->special && !user.getUserPossession()->findCharacter(code)) return code;
    }
    return 0;
}

// Gold that the other purchases must leave untouched. It is 0 while the runner is still locked for
// gold or can be paid with gems, since saving gold would then serve nothing.
long PlayerLife::runnerReserve() const {
    const int code = nextRunner();
    if (!profile_.spending.saveForRunner || !profile_.spending.nextRunner || !code) return 0;
    const UserData& user = *game_.user();
    const stCharacterData* character = CharacterTable::getInstance()->getCharacterData(code);
    if (user.getUserLevel() < character->unlockLevel) return 0;
    if (profile_.spending.gemsForRunners && user.checkDiamond(static_cast<uint32_t>(character->gemPrice))) return 0;
    return character->goldPrice;
}

void PlayerLife::buyNextRunner() {
    const int code = nextRunner();
    if (!profile_.spending.nextRunner || !code) return;
    UserData& user = *game_.user();
    const stCharacterData* character = CharacterTable::getInstance()->getCharacterData(code);
    // Gems don't ask for the unlock level, gold does. When both would do, gems are used and the
    // gold stays.
    const bool byGems = profile_.spending.gemsForRunners && user.checkDiamond(static_cast<uint32_t>(character->gemPrice));
    const bool byGold = user.getUserLevel() >= character->unlockLevel &&
                        user.checkGold(static_cast<uint32_t>(character->goldPrice));
    if (!byGems && !byGold) return;
    auto* panel = dynamic_cast<LobbyUserLayer*>(game_.layer(nsLayerId::LobbyUserLayer));
    if (!panel) return;
    // Opens the character window as a touch would; the card is then looked up in it.
    panel->characterButtonTouchEvent(nullptr, TOUCH_END);
    auto* window = dynamic_cast<VersatileWindowLayer*>(game_.layer(nsLayerId::VersatileWindowLayer));
    CharacterListViewItem* card = window ? window->getCard(code) : nullptr;
    if (card) {
        const long before = gold();
        // A card on sale for gold switches to gems with a touch on it (and yes).
        const int mode = byGems ? CharacterBuyButton::ModeGem : CharacterBuyButton::ModeGold;
        if (card->getBuyMode() != mode) card->setBuyMode(mode);
        card->buyCharacter();
        // The gold difference counts only what was really paid: a purchase with gems or a refused
        // one adds 0.
        tally_.spentRunners += before - gold();
    }
    game_.closeWindows();
}

void PlayerLife::raiseAbilities() {
    if (!profile_.spending.abilityLevels) return;
    UserData& user = *game_.user();
    const int code = user.getUserStatus()->selectedCharacter;
    const stCharacterData* character = CharacterTable::getInstance()->getCharacterData(code);
    const stCharPossession* runner = user.getUserPossession()->findCharacter(code);
    if (!character || !runner || runner->level >= stCharPossession::MAX_LEVEL) return;
    // Taken once before the loop, as the reserve doesn't depend on the gold being spent here.
    const long reserve = runnerReserve();
    auto affordable = [&] {
        // Level n has its price at index n - 1. With a price of 300 and a reserve of 5000, at
        // least 5300 gold is needed. The level is read through the pointer, so each call sees the
        // last raise.
        const stCharAbility* now = character->getCharAbility(runner->level - 1);
        return runner->level < stCharPossession::MAX_LEVEL && now && gold() >= now->levelUpPrice + reserve;
    };
    if (!affordable()) return;
    auto* panel = dynamic_cast<LobbyUserLayer*>(game_.layer(nsLayerId::LobbyUserLayer));
    if (!panel) return;
    panel->characterButtonTouchEvent(nullptr, TOUCH_END);
    auto* window = dynamic_cast<VersatileWindowLayer*>(game_.layer(nsLayerId::VersatileWindowLayer));
    if (window) window->levelUpButtonTouchEvent(nullptr, TOUCH_END);
    const long before = gold();
    while (affordable()) {
        // Looked up anew on each pass, because the window may have closed after the last touch.
        auto* levelUp = dynamic_cast<LevelUpWindowLayer*>(game_.layer(nsLayerId::LevelUpWindowLayer));
        if (!levelUp || levelUp->isClosing()) break;
        levelUp->levelUpButtonTouchEvent(nullptr, TOUCH_END);
    }
    tally_.spentLevels += before - gold();
    game_.closeWindows();
}

void PlayerLife::buyBoosters(frost::Node* readyWindow) {
    auto* ready = dynamic_cast<ReadyWindowLayer*>(readyWindow);
    KWTabMenu* tabs = ready ? ready->getTabMenu() : nullptr;
    if (!tabs) return;
    UserData& user = *game_.user();
    // The larger of the two reserves counts, not their sum: 1000 for boosters and 5000 for the
    // runner keep 5000, so a booster at 200 needs 5200 gold.
    const long reserve = std::max<long>(profile_.spending.boosterGoldReserve, runnerReserve());
    for (int code : profile_.spending.boosters) {
        // Skips to the next code instead of stopping, as a later booster may be cheaper. The stock
        // check also keeps a code listed twice from being bought again.
        if (owned(user, code) > 0 || gold() < ReadyWindowLayer::getItemPrice(code) + reserve) continue;
        // The buy button is given no code, so the booster's tab must be selected before the touch.
        tabs->setSelectIndex(boosterTab(code));
        const long before = gold();
        ready->buyButtonTouchEvent(nullptr, TOUCH_END);
        tally_.spentBoosters += before - gold();
    }
}

bool PlayerLife::readyAndStart() {
    auto* lobby = dynamic_cast<LobbyLayer*>(game_.layer(nsLayerId::LobbyLayer));
    if (!lobby) return false;
    bool counted = false;
    for (int attempt = 0; attempt < MAX_POTION_TRIES; ++attempt) {
        // Later attempts find the window closed, since both ways of getting a potion below close
        // all windows, so it is opened again.
        if (!game_.layer(nsLayerId::ReadyWindowLayer)) lobby->startButtonTouchEvent(nullptr, TOUCH_END);
        auto* ready = dynamic_cast<ReadyWindowLayer*>(game_.layer(nsLayerId::ReadyWindowLayer));
        if (!ready) return false;
        // Boosters are bought on the first attempt only; waiting for potions doesn't lead to
        // another purchase.
        if (attempt == 0) buyBoosters(ready);
        ready->startButtonTouchEvent(nullptr, TOUCH_END);
        // The touch itself doesn't tell whether the run started; only the scene found after these
        // frames does.
        game_.frames(START_FRAMES);
        if (game_.inRun()) return true;
        // No potion: the top bar offers one for gold.
        if (!counted) ++tally_.potionsShort;
        // Counted once per start, so potions_short tells how many starts were held up, not how
        // many attempts they took.
        counted = true;
        UserData& user = *game_.user();
        auto* topBar = dynamic_cast<LobbyTopBarLayer*>(game_.layer(nsLayerId::LobbyTopBarLayer));
        const long price = LobbyTopBarLayer::POTION_PRICE;
        // A potion, too, must leave the runner's reserve whole. After buying, the start is tried
        // again without a wait.
        if (profile_.spending.potionsForGold && topBar && gold() >= price + runnerReserve()) {
            const long before = gold();
            topBar->addPotionEvent();  // the offer's yes
            tally_.spentPotions += before - gold();
            game_.closeWindows();
            continue;
        }
        game_.closeWindows();
        if (!profile_.spending.waitForPotions) return false;
        // Wait in the lobby for the next recharge.
        const int64_t now = game_.now();
        // Rounds up to the next multiple of the charge time, strictly after now. If it were 600,
        // 1500 would lead to 1800, a wait of 300, and exactly 1200 would also lead to 1800.
        const int64_t next = (now / UserData::CHARGE_SECONDS + 1) * UserData::CHARGE_SECONDS;
        game_.wait(next - now);
        tally_.waitSeconds += next - now;
        (void)user;
    }
    return false;
}

// Gold, levels and stock are the state at the end of the day; the runs, spending and waits are the
// day's sums from tally_, with the waits cut to whole minutes.
void PlayerLife::writeDay(int day) {
    UserData& user = *game_.user();
    const stUserStatus& status = *user.getUserStatus();
    int runners = 0;
    for (int code : RUNNERS) runners += runnerLevel(user, code) > 0;
    char row[512];
    std::snprintf(row, sizeof row,
                  "%d,%s,%u,%u,%d,%u,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%u,%u,%ld,%ld,%ld,%ld,%ld,%d,%d,%ld,%d,%d,%d\n",
                  day, dateOf(FIRST_DAY + (day - 1) * DAY_SECONDS).c_str(), status.gold, status.diamond,
                  status.level, status.exp, runners, status.selectedCharacter, runnerLevel(user, 1000),
                  runnerLevel(user, 1001), runnerLevel(user, 1002), runnerLevel(user, 1003), tally_.questsClaimed,
                  questsTotal_, tally_.runs, runsTotal_, tally_.meters, user.getUserRecord()->bestMeter,
                  tally_.runGold, tally_.spentRunners, tally_.spentLevels, tally_.spentBoosters, tally_.spentPotions,
                  status.potion, tally_.potionsShort, tally_.waitSeconds / 60, owned(user, 5003), owned(user, 5004),
                  owned(user, 5006));
    days_ << row;
    // Flushed each day, so the finished days can be read even if a later one fails.
    days_.flush();
    runs_.flush();
}

// Copies from the data folder under out_, so the game's save folder must be that one for the
// snapshot to hold anything. Day 3 goes to saves/day-03.
void PlayerLife::snapshotSaves(int day) const {
    char name[32];
    std::snprintf(name, sizeof name, "day-%02d", day);
    const std::filesystem::path folder = out_ / "saves" / name;
    std::filesystem::create_directories(folder);
    for (const char* file : {StorageManager::APP_FILE, StorageManager::USER_FILE, StorageManager::QUEST_FILE}) {
        // A file that can't be copied, such as one not saved yet, is passed over, and the others
        // are still copied.
        std::error_code ignored;
        std::filesystem::copy_file(out_ / "data" / file, folder / file,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
}
