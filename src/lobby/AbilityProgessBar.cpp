/*
 * Builds an ability's gauge row and keeps its number and its gauge in step. initWithType() takes
 * the pictures and the range from a table indexed by the ability type, places the parts and sets a
 * first value. After that setText() is the one place that changes both the number and the gauge.
 * actionText() and actionStop() touch only the scale of the number, so they can run at any time
 * without changing the value.
 */
#include "lobby/AbilityProgessBar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/KWStringUtils.h"
#include "engine/MathUtils.h"
#include "frost/core/action/ScaleTo.h"
#include "frost/core/action/Sequence.h"
#include "lobby/CharacterQuestParts.h"
#include "ui/KWProcessBar.h"
#include "ui/NodeUtils.h"

namespace {

struct AbilityLook {
    const char* icon;
    const char* name;
    float minimum;  // seconds
    float maximum;  // seconds
};
// The rows follow the order of _enAbiltyType, since the type is used directly as the index.
constexpr std::array<AbilityLook, 4> LOOKS{{
    {"u_levelup_img_icon_magnet.png", "u_levelup_img_name_magnet.png", 0, 15},
    {"u_levelup_img_icon_fly.png", "u_levelup_img_name_fly.png", 0, 6},
    {"u_levelup_img_icon_strong.png", "u_levelup_img_name_strong.png", 0, 10},
    {"u_levelup_img_icon_cloud.png", "u_levelup_img_name_cloud.png", 0, 10},
}};

constexpr const char* UNIT = "u_levelup_img_sec.png";
constexpr const char* GAUGE = "u_chaselect_img_gaugebar.png";
constexpr const char* GAUGE_FRAME = "u_chaselect_img_gauge.png";

// Places inside the 200 x 56 box (points).
constexpr frost::Vec2 ICON_AT{24, 28};
constexpr frost::Vec2 NAME_AT{52, 42};  // left edge, middle
constexpr float NAME_SCALE = 0.8f;
// Anchored at its right edge, the number grows leftwards as it gains digits, away from the unit
// picture that starts at 176.
constexpr frost::Vec2 VALUE_AT{174, 42};  // right edge, middle
constexpr float VALUE_KERNING = -6;
constexpr frost::Vec2 UNIT_AT{176, 41};  // left edge, middle
constexpr float UNIT_SCALE = 0.65f;
constexpr frost::Vec2 GAUGE_AT{116, 14};

constexpr float POP_SCALE = 1.2f;
constexpr float POP_SECONDS = 0.1f;
constexpr int POP_ACTION_TAG = 3;

}  // namespace

AbilityProgessBar* AbilityProgessBar::create(_enAbiltyType type) {
    auto* bar = new AbilityProgessBar();
    if (bar->initWithType(type)) return frost::autoreleased(bar);
    delete bar;
    return nullptr;
}

bool AbilityProgessBar::initWithType(_enAbiltyType abilityType) {
    // The range test comes first because the type indexes LOOKS below; a value outside 0 to 3
    // would read past the table.
    if (abilityType < AbilityMagnet || abilityType > AbilityCloud || !Widget::init()) return false;
    using namespace nsCharacterQuestParts;
    type = abilityType;
    const AbilityLook& look = LOOKS[static_cast<size_t>(type)];
    minimum = look.minimum;
    maximum = look.maximum;
    setContentSize(SIZE);

    addSprite(this, look.icon, ICON_AT, IconTag, IconTag);
    if (frost::Sprite* name = addSprite(this, look.name, NAME_AT, NameTag, NameTag)) {
        name->setAnchor({0, 0.5f});
        name->setScale(NAME_SCALE);
    }
    if (frost::Sprite* unit = addSprite(this, UNIT, UNIT_AT, UnitTag, UnitTag)) {
        unit->setAnchor({0, 0.5f});
        unit->setScale(UNIT_SCALE);
    }
    valueLabel = NodeUtils::createTextBMFont(nsResourceTag::nsFontNumberTag::f_20x18_a, 2, 1, VALUE_KERNING);
    if (valueLabel) {
        valueLabel->setPosition(VALUE_AT);
        addChild(valueLabel, ValueTag, ValueTag);
    }
    addSprite(this, GAUGE_FRAME, GAUGE_AT, GaugeFrameTag, GaugeFrameTag);
    gauge = KWProcessBar::create(GAUGE, frost::ui::ImageSource::FRAME, 0);
    // The gauge is the only part the row cannot do without. A missing picture or label is skipped,
    // but here create() deletes the bar and returns null.
    if (!gauge) return false;
    gauge->setPosition(GAUGE_AT);
    // The drawing order is 4 + 5 = 9, above the frame's 5, while the tag stays 4 for lookups.
    addChild(gauge, GaugeTag + GaugeFrameTag, GaugeTag);  // drawn inside its frame
    setText(2);
    return true;
}

void AbilityProgessBar::setText(float seconds) {
    // The number drops the fraction but the gauge still uses it: 5.9 seconds on the 0 to 6 range
    // reads 5 and fills 98 percent.
    if (valueLabel) valueLabel->setText(nsKWEngine::KWStringUtils::FormatWithCommas(static_cast<int64_t>(seconds)));
    // A value past the range fills the gauge and no more; the gauge would
    // otherwise refuse the share and keep showing the last one.
    const float share = nsKWEngine::MathUtils::percent(seconds, minimum, maximum) * 100;
    const int percent = std::clamp(static_cast<int>(share), 0, 100);
    if (gauge) gauge->setPercent(percent);
}

void AbilityProgessBar::setFntFile(const std::string& fntFile) {
    if (valueLabel) valueLabel->setFontFile(fntFile);
}

void AbilityProgessBar::actionText() {
    // Ending a running pop first puts the scale back to 1, so quick repeats start from the normal
    // size.
    actionStop();
    if (!valueLabel) return;
    frost::Action* pop = frost::Sequence::create(frost::ScaleTo::create(POP_SECONDS, POP_SCALE),
                                                 frost::ScaleTo::create(0, 1.0f));
    pop->setTag(POP_ACTION_TAG);
    valueLabel->runAction(pop);
}

void AbilityProgessBar::actionStop() {
    if (!valueLabel) return;
    // This ends every action on the label, not just the one tagged as the pop. The scale is then
    // set by hand, because a pop stopped halfway would leave the number enlarged.
    valueLabel->stopAllActions();
    valueLabel->setScale(1.0f);
}

int AbilityProgessBar::getPercent() const { return gauge ? gauge->getPercentValue() : 0; }

std::string AbilityProgessBar::getValueText() const { return valueLabel ? valueLabel->text() : ""; }
