/*
 * Builds on the engine button to add a sound, decorations, a shadow and a count. The state
 * callbacks let the base switch its pictures first; updateEffect then reads which picture is
 * visible and copies that to the matching decoration, while the shadow follows the normal picture.
 * Decorations are retained through keepEffect and released in the destructor, whereas the shadow
 * and the badge are held only as children. The badge has no field and is looked up by its tag.
 */
#include "ui/KWButton.h"

#include <algorithm>

#include "resource/SoundManager.h"

using frost::ui::ImageSource;

namespace {

// Click sounds by tag, 1 to 18.
constexpr const char* SOUND_FILES[] = {
    nsSoundFile::backbtn_01, nsSoundFile::btn_01,      nsSoundFile::btn_02,     nsSoundFile::coin_01,
    nsSoundFile::death_01,   nsSoundFile::stone_01,    nsSoundFile::jump_01,    nsSoundFile::jump_02,
    nsSoundFile::item_02,    nsSoundFile::shield_00,   nsSoundFile::item_spring, nsSoundFile::gameover,
    nsSoundFile::enemy_death, nsSoundFile::levelup,    nsSoundFile::ghost_01,   nsSoundFile::ghost_02,
    nsSoundFile::dash_01,    nsSoundFile::quest_01,
};
constexpr int SOUND_COUNT = static_cast<int>(sizeof SOUND_FILES / sizeof SOUND_FILES[0]);

constexpr float SHADOW_OFFSET = 3;   // points right and down
constexpr float BADGE_MARGIN = 4;    // points from the right and bottom edges

}  // namespace

KWButton* KWButton::create() {
    auto* button = new KWButton();
    if (button->init()) return frost::autoreleased(button);
    delete button;
    return nullptr;
}

KWButton* KWButton::create(const std::string& normal, const std::string& selected, const std::string& disabled,
                           ImageSource resourceType) {
    auto* button = new KWButton();
    if (button->init(normal, selected, disabled, resourceType)) return frost::autoreleased(button);
    delete button;
    return nullptr;
}

KWButton::~KWButton() {
    // Balances the retain in keepEffect. The shadow is missing here because the button never
    // retained it.
    for (frost::Node* node : {effectNomal, effectClick, effectDisable, effectDefault})
        if (node) node->release();
}

bool KWButton::init() {
    if (!Button::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool KWButton::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                    ImageSource resourceType) {
    if (!Button::init(normal, selected, disabled, resourceType)) return false;
    setTouchEnabled(true);
    return true;
}

std::string KWButton::getSoundFile(int tag) {
    // Tags count from 1 and the table from 0: tag 2 reads entry 1, btn_01, and tag 19 is out of
    // range.
    if (tag < 1 || tag > SOUND_COUNT) return "";
    return SOUND_FILES[tag - 1];
}

bool KWButton::onTouchBegan(frost::Touch* touch, frost::Event* event) {
    const bool claimed = Button::onTouchBegan(touch, event);
    // An unknown sound tag still reaches the sound manager, with an empty file name.
    if (claimed) SoundManager::getInstance()->playEffect(getSoundFile(soundTag), false);
    return claimed;
}

// ---------------------------------------------------------------- effects

void KWButton::keepEffect(frost::Node*& field, frost::Node* node) {
    if (!node) {
        if (field) field->release();
        field = nullptr;
        return;
    }
    if (node == field) return;
    // Retained before the old node is released, in case the old node holds the last reference to
    // the new one.
    node->retain();
    if (field) field->release();
    field = node;
    // A node that already has a parent stays where it is; only a parentless one becomes a child of
    // the button.
    if (!node->parent()) addChild(node);
    // Matches the new node to the current state at once, without waiting for the next state
    // change.
    updateEffect();
}

void KWButton::setEffectNomal(frost::Node* node) { keepEffect(effectNomal, node); }
void KWButton::setEffectClick(frost::Node* node) { keepEffect(effectClick, node); }
void KWButton::setEffectDisable(frost::Node* node) { keepEffect(effectDisable, node); }
void KWButton::setEffectDefault(frost::Node* node) { keepEffect(effectDefault, node); }

void KWButton::updateEffect() {
    // Called from the base's initialiser too, before the pictures exist.
    if (!normalImage()) return;
    const bool normalShown = normalImage()->isVisible();
    if (effectNomal) effectNomal->setVisible(normalShown);
    if (effectClick) effectClick->setVisible(pressedImage()->isVisible());
    if (effectDisable) effectDisable->setVisible(disabledImage()->isVisible());
    if (shadow) shadow->setVisible(normalShown);
}

void KWButton::onStateNormal() {
    // The base must go first, since updateEffect reads the visibility of the pictures.
    Button::onStateNormal();
    updateEffect();
}

void KWButton::onStatePressed() {
    Button::onStatePressed();
    updateEffect();
}

void KWButton::onStateDisabled() {
    Button::onStateDisabled();
    updateEffect();
}

// ---------------------------------------------------------------- shadow, state, badge

void KWButton::createNomalShadow() {
    if (shadow) return;
    frost::SpriteFrame* frame = normalImage() ? normalImage()->frame() : nullptr;
    if (!frame) return;  // no normal picture to copy
    // Shares the frame of the normal picture as it is now; a picture set later does not change the
    // shadow.
    shadow = frost::Sprite::createFromFrame(frame);
    if (!shadow) return;
    shadow->setColor(frost::Rgb8::BLACK);
    const frost::Size size = contentSize();
    // Positions count from the button's lower-left corner, so a 100 by 40 button puts the shadow's
    // position at (53, 17), off the centre (50, 20).
    shadow->setPosition(size.width / 2 + SHADOW_OFFSET, size.height / 2 - SHADOW_OFFSET);
    addChild(shadow, -1);
    updateEffect();
}

void KWButton::setDisabled(bool disabled) {
    setBright(!disabled);
    setEnabled(!disabled);
}

frost::Label* KWButton::getCountLabel() const { return dynamic_cast<frost::Label*>(childByTag(COUNT_TAG)); }

void KWButton::setCount(int n) {
    frost::Label* badge = getCountLabel();
    if (!badge) {
        const frost::Size size = contentSize();
        // The smaller side loses its fraction first, then the division drops the remainder: 100 by
        // 40 gives 40 / 3 = 13.
        const int fontSize = static_cast<int>(std::min(size.width, size.height)) / 3;
        badge = frost::Label::createSystem("", "Arial", static_cast<float>(fontSize));
        if (!badge) return;
        // Anchored at its own lower-right corner, so a longer number grows to the left and stays
        // inside the margin.
        badge->setAnchor({1, 0});
        badge->setPosition(size.width - BADGE_MARGIN, BADGE_MARGIN);
        // The tag is how getCountLabel finds the badge again, so later calls change only its text;
        // size and position stay as first computed.
        addChild(badge, COUNT_TAG, COUNT_TAG);
    }
    badge->setText(std::to_string(n));
}
