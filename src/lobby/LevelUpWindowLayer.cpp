/*
 * Shows a character's abilities at its owned level and at the next, and sells that next level for
 * gold. init() builds the widgets under fixed tags; setData() then reads the character code and
 * calls updateUI(), which finds the widgets again by tag and fills them. A finished touch on the
 * button runs levelUp(), which changes the level and the gold, saves, announces the change, and
 * then either refreshes the window or closes it.
 */
#include "lobby/LevelUpWindowLayer.h"

#include <array>
#include <string>

#include "data/CharacterTable.h"
#include "data/UserData.h"
#include "engine/EventDispatchers.h"
#include "engine/EventNames.h"
#include "engine/KWByteArray.h"
#include "engine/Logger.h"
#include "game/GameNodeUtils.h"
#include "game/SpriteNode.h"
#include "lobby/AbilityProgessBar.h"
#include "lobby/CharacterQuestParts.h"
#include "lobby/LevelUpButton.h"
#include "ui/NodeUtils.h"

using namespace nsCharacterQuestParts;

namespace {
constexpr const char* TAG = "LevelUpWindowLayer";

// Places in the 472 x 356 container (points, from its lower-left corner).
constexpr frost::Vec2 TITLE_AT{236, 318};
constexpr frost::Vec2 TITLE_SHADOW_OFFSET{0, -3};
constexpr uint8_t SHADOW_OPACITY = 128;
constexpr float LEVEL_ROW_Y = 250;  // just below the title line
constexpr frost::Vec2 LEVEL_MARK_AT{150, LEVEL_ROW_Y};
constexpr frost::Vec2 CURRENT_LEVEL_AT{214, LEVEL_ROW_Y};
constexpr frost::Vec2 ARROW_AT{256, LEVEL_ROW_Y};
constexpr float ARROW_SCALE = 0.5f;
constexpr frost::Vec2 NEXT_LEVEL_AT{298, LEVEL_ROW_Y};
constexpr float CURRENT_COLUMN_X = 124;
constexpr float NEXT_COLUMN_X = 348;
constexpr float FIRST_ROW_Y = 214;
// Rows go down as the ability type goes up: types 0 to 3 sit at y = 214, 181, 148 and 115.
constexpr float ROW_PITCH = 33;
constexpr float BAR_SCALE = 0.62f;
// The character stands between the two columns, behind them.
constexpr frost::Vec2 ILLUST_AT{236, 110};
constexpr float ILLUST_SCALE = 0.7f;
constexpr uint8_t ILLUST_OPACITY = 90;
// Adding CONTAINER_ORIGIN gives 236 + 153 = 389 and 46 + 42 = 88, the header's
// LEVEL_UP_BUTTON_ON_SCREEN; move the two together.
constexpr frost::Vec2 BUTTON_AT{236, 46};

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }

frost::ui::BitmapText* levelLabel(const frost::Vec2& at) {
    frost::ui::BitmapText* label = NodeUtils::createTextBMFont(nsResourceTag::nsFontNumberTag::f_22x22_a, 1, 1, -4);
    if (label) label->setPosition(at);
    return label;
}

struct Abilities {
    float magnet, fly, strong, cloud;
};
// Each figure is the character's base time plus the bonus in one level's row. Bonuses of earlier
// levels are not summed, so a row has to hold the full bonus for its level.
Abilities abilitiesAt(const stCharacterData& character, const stCharAbility& level) {
    return {character.magnetTime + level.magnetBonus, character.flyTime + level.flyBonus,
            character.giantTime + level.giantBonus, character.cloudTime + level.cloudBonus};
}
}  // namespace

LevelUpWindowLayer* LevelUpWindowLayer::create() {
    auto* window = new LevelUpWindowLayer();
    if (window->init()) return frost::autoreleased(window);
    delete window;
    return nullptr;
}

bool LevelUpWindowLayer::init() {
    if (!BaseWindowLayer::init()) return false;
    container->setContentSize(CONTAINER_SIZE);
    // This is the container's centre, (153 + 236, 42 + 178) = (389, 220), which puts its
    // lower-left corner on CONTAINER_ORIGIN.
    container->setPosition(CONTAINER_ORIGIN.x + CONTAINER_SIZE.width / 2,
                           CONTAINER_ORIGIN.y + CONTAINER_SIZE.height / 2);
    createWindow();
    createTopBar();
    createCurrentAbility();
    createNextAbility();
    createLevelInfo();
    createBottomBar();
    return true;
}

// The pointer has to be a KWByteArray, since the cast cannot check it. Null, or fewer bytes than
// one int32_t, leaves the character code and the widgets as they were.
void LevelUpWindowLayer::setData(void* data) {
    if (!data) return;
    auto* bytes = static_cast<nsKWEngine::KWByteArray*>(data);
    if (!bytes->isReadabled(sizeof(int32_t))) {
        logger()->w(TAG, "no character code in the window's data");
        return;
    }
    characterCode = bytes->readInt();
    updateUI();
}

void LevelUpWindowLayer::createWindow() {
    createBorder();
    createTitleLine();
    createPattern();
    if (frost::Sprite* shadow = addSprite(container, "u_levelup_img_title.png", TITLE_AT + TITLE_SHADOW_OFFSET, 8)) {
        shadow->setColor(frost::Rgb8::BLACK);
        shadow->setOpacity(SHADOW_OPACITY);
    }
    addSprite(container, "u_levelup_img_title.png", TITLE_AT, 9);
    createCloseXButton();
}

// A bar's tag is firstTag + type, the sum getBar() is later asked for. A bar that cannot be
// created leaves its tag unused, so code that fills the bars tests for null.
void LevelUpWindowLayer::createColumn(int firstTag, float x) {
    for (int type = AbilityMagnet; type <= AbilityCloud; ++type) {
        AbilityProgessBar* bar = AbilityProgessBar::create(static_cast<_enAbiltyType>(type));
        if (!bar) continue;
        bar->setScale(BAR_SCALE);
        bar->setPosition(x, FIRST_ROW_Y - ROW_PITCH * static_cast<float>(type));
        container->addChild(bar, 20, firstTag + type);
    }
}

void LevelUpWindowLayer::createCurrentAbility() { createColumn(CurrentMagnetTag, CURRENT_COLUMN_X); }
void LevelUpWindowLayer::createNextAbility() { createColumn(NextMagnetTag, NEXT_COLUMN_X); }

void LevelUpWindowLayer::createLevelInfo() {
    addSprite(container, "u_levelup_img_level.png", LEVEL_MARK_AT, 20, LevelMarkTag);
    if (frost::ui::BitmapText* current = levelLabel(CURRENT_LEVEL_AT)) container->addChild(current, 20, CurrentLevelTag);
    if (frost::ui::BitmapText* next = levelLabel(NEXT_LEVEL_AT)) container->addChild(next, 20, NextLevelTag);
    if (frost::Sprite* arrow = addSprite(container, "u_levelup_img_arrow.png", ARROW_AT, 20, ArrowTag))
        arrow->setScale(ARROW_SCALE);
}

void LevelUpWindowLayer::createBottomBar() {
    LevelUpButton* button = LevelUpButton::create();
    if (!button) return;
    button->setPosition(BUTTON_AT);
    button->createNomalShadow();
    button->setTouchHandler(
        [this](frost::Object* sender, frost::ui::TouchEventType type) { levelUpButtonTouchEvent(sender, type); });
    container->addChild(button, 30, LevelUpButtonTag);
}

// Runs after setData() and again after a purchase that stays below MAX_LEVEL, so it has to work on
// widgets that are already filled.
void LevelUpWindowLayer::updateUI() {
    UserData* user = userData();
    stCharacterData* character = CharacterTable::getInstance()->getCharacterData(characterCode);
    const stCharPossession* owned = user ? user->getUserPossession()->findCharacter(characterCode) : nullptr;
    if (!character || !owned) {
        logger()->w(TAG, "character %d is not owned: nothing to level up", characterCode);
        return;
    }
    // The illustration is added once; the tag check keeps a refresh after a purchase from stacking
    // a second one.
    if (!container->childByTag(IllustTag)) {
        if (SpriteNode* illust = GameNodeUtils::createIllust(character->illustTag)) {
            illust->setScale(ILLUST_SCALE);
            illust->setPosition(ILLUST_AT);
            illust->setOpacity(ILLUST_OPACITY);
            illust->autoUpdate();
            container->addChild(illust, 10, IllustTag);
        }
    }
    // Levels count from 1 and ability rows from 0: at level 3, row 2 is the current level and row
    // 3 the next. If either row is missing, the bars, labels and price keep their earlier content.
    const stCharAbility* now = character->getCharAbility(owned->level - 1);
    const stCharAbility* next = character->getCharAbility(owned->level);
    if (!now || !next) return;
    const Abilities current = abilitiesAt(*character, *now);
    const Abilities coming = abilitiesAt(*character, *next);
    setCurrentAbility(current.magnet, current.fly, current.strong, current.cloud);
    setNextAbility(coming.magnet, coming.fly, coming.strong, coming.cloud);

    // The order has to follow the ability types, because the loop below indexes this array by
    // type. Comparing bonuses is enough, as both levels share the same base times.
    const std::array<bool, 4> raised{next->magnetBonus > now->magnetBonus, next->flyBonus > now->flyBonus,
                                     next->giantBonus > now->giantBonus, next->cloudBonus > now->cloudBonus};
    for (int type = AbilityMagnet; type <= AbilityCloud; ++type) {
        AbilityProgessBar* bar = getBar(NextMagnetTag + type);
        if (!bar) continue;
        if (raised[static_cast<size_t>(type)]) {
            bar->setFntFile(AbilityProgessBar::RAISED_FONT);
            bar->actionText();
        } else {
            bar->setFntFile(AbilityProgessBar::NORMAL_FONT);
            // The bars are reused between refreshes, so one that was raised at the previous level
            // may still be animating and has to be stopped.
            bar->actionStop();
        }
    }
    setCurrentLevelLabel(owned->level);
    setNextLevelLabel(owned->level + 1);
    // The price is in the row of the level being left: going from level 3 to 4 costs what row 2
    // says.
    setCoin(now->levelUpPrice);
}

// Looks the character and price up again instead of relying on what the window shows. A missing
// record, a level already at MAX_LEVEL or too little gold ends the call before anything is
// changed.
void LevelUpWindowLayer::levelUp() {
    UserData* user = userData();
    stCharacterData* character = CharacterTable::getInstance()->getCharacterData(characterCode);
    stCharPossession* owned = user ? user->getUserPossession()->findCharacter(characterCode) : nullptr;
    if (!character || !owned || owned->level >= MAX_LEVEL) return;
    const stCharAbility* now = character->getCharAbility(owned->level - 1);
    if (!now) return;
    const int price = now->levelUpPrice;
    if (!user->checkGold(static_cast<uint32_t>(price))) {
        openNotEnoughGoldBox();
        return;
    }
    {
        // The gold and the new level reach the disk in one save.
        UserData::SaveBatch batch(*user);
        // Level, gold and save stay inside this block, so the batch is gone before the event below
        // reaches its listeners.
        owned->level += 1;
        user->addGold(-price);
        user->save();
    }
    nsKWEngine::UserEventDispatcher::getInstance()->dispatch(nsKWEngine::nsEvent::onUserCharacterLevelUp);
    // Buying level 9 refreshes the window for the next purchase; buying level 10 skips the
    // refresh, since there is no further level to offer, and closes it.
    if (owned->level < MAX_LEVEL) {
        updateUI();
        return;
    }
    owned->level = MAX_LEVEL;
    closeWindow();
}

void LevelUpWindowLayer::levelUpButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    // Reacting to ENDED alone makes one press buy one level, and the closing flag blocks a
    // purchase while the window is going away.
    if (type != frost::ui::TouchEventType::ENDED || closing) return;
    levelUp();
}

// The parameter order has to match the ability types, which index the array.
void LevelUpWindowLayer::setColumn(int firstTag, float magnet, float fly, float strong, float cloud) {
    const std::array<float, 4> values{magnet, fly, strong, cloud};
    for (int type = AbilityMagnet; type <= AbilityCloud; ++type)
        if (AbilityProgessBar* bar = getBar(firstTag + type)) bar->setText(values[static_cast<size_t>(type)]);
}

void LevelUpWindowLayer::setCurrentAbility(float magnet, float fly, float strong, float cloud) {
    setColumn(CurrentMagnetTag, magnet, fly, strong, cloud);
}

void LevelUpWindowLayer::setNextAbility(float magnet, float fly, float strong, float cloud) {
    setColumn(NextMagnetTag, magnet, fly, strong, cloud);
}

void LevelUpWindowLayer::setCurrentLevelLabel(int level) {
    if (auto* label = static_cast<frost::ui::BitmapText*>(container->childByTag(CurrentLevelTag)))
        label->setText(std::to_string(level));
}

void LevelUpWindowLayer::setNextLevelLabel(int level) {
    if (auto* label = static_cast<frost::ui::BitmapText*>(container->childByTag(NextLevelTag)))
        label->setText(std::to_string(level));
}

void LevelUpWindowLayer::setCoin(int gold) {
    if (LevelUpButton* button = getLevelUpButton()) button->setCoin(gold);
}

// The cast is unchecked, so the bar tags must not be given to any other kind of child. An absent
// tag gives null.
AbilityProgessBar* LevelUpWindowLayer::getBar(int tag) const {
    return static_cast<AbilityProgessBar*>(container->childByTag(tag));
}

LevelUpButton* LevelUpWindowLayer::getLevelUpButton() const {
    return static_cast<LevelUpButton*>(container->childByTag(LevelUpButtonTag));
}
