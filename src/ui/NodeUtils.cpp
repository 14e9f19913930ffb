/*
 * Builds labels, number texts, tab buttons, tab menus and sprite frames, already set up for the
 * caller. The label, text and tab factories create the object, return null at once if that failed,
 * and only then apply their settings. The text factories send their two alignment codes through
 * one shared mapping, so a code pair places each kind of text alike. A sprite frame comes from the
 * engine's frame cache first and from a whole image otherwise. No state is kept here between
 * calls.
 */
#include "ui/NodeUtils.h"

#include "frost/render/SpriteFrameCache.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"
#include "engine/Logger.h"

namespace {

// Number fonts by tag, from the first tag on.
constexpr int FIRST_FONT_TAG = nsResourceTag::nsFontNumberTag::f_18x18_a;
// The order must follow nsFontNumberTag, whose values run without gaps from 38 to 52: entry 8, the
// 22x24 font, belongs to tag 46. A font put in the middle shifts those after it, so table and enum
// have to change together.
constexpr const char* NUMBER_FONTS[] = {
    "number/f_18x18_a.fnt", "number/f_18x18_b.fnt", "number/f_18x18_c.fnt", "number/f_20x18_a.fnt",
    "number/f_20x18_b.fnt", "number/f_20x20_a.fnt", "number/f_20x22_a.fnt", "number/f_22x22_a.fnt",
    "number/f_22x24_a.fnt", "number/f_26x26_a.fnt", "number/f_28x28_a.fnt", "number/f_32x32_a.fnt",
    "number/f_32x32_b.fnt", "number/f_38x38_a.fnt", "number/f_40x40_a.fnt",
};
constexpr int FONT_COUNT = static_cast<int>(sizeof NUMBER_FONTS / sizeof NUMBER_FONTS[0]);

// The caller gives the values for both ends because x and y count in opposite directions.
float anchorOfCode(int code, float atZero, float atTwo) {
    switch (code) {
        case 0: return atZero;
        case 2: return atTwo;
        default: return 0.5f;
    }
}

}  // namespace

std::string NodeUtils::getNumberFontFile(int tag) {
    const int index = tag - FIRST_FONT_TAG;
    // Tag 37 gives index -1 and tag 53 gives 15, one past the last entry; both stop here, before
    // the array is read.
    if (index < 0 || index >= FONT_COUNT) return "";
    return NUMBER_FONTS[index];
}

frost::Vec2 NodeUtils::getAnchor(int firstAlign, int secondAlign) {
    // The ends of y are swapped because y grows upwards, so code 0, the top, is 1. Codes (0, 2)
    // give {0, 0}, the bottom left corner.
    return {anchorOfCode(firstAlign, 0, 1), anchorOfCode(secondAlign, 1, 0)};
}

frost::SpriteFrame* NodeUtils::initSpriteFrameWithName(const char* name) {
    if (!name) return nullptr;
    frost::SpriteFrameCache* frames = frost::SpriteFrameCache::instance();
    if (frames->contains(name)) return frames->find(name);
    frost::Texture* texture = frost::textureCache()->load(name);
    if (!texture) {
        // Logged only when both lookups failed; a null name has already returned without a
        // message.
        nsKWEngine::Logger::getInstance()->w("NodeUtils", "no sprite frame or image \"%s\"", name);
        return nullptr;
    }
    return frost::SpriteFrame::create(texture, {frost::Vec2::ZERO, texture->contentSize()});
}

frost::ui::BitmapText* NodeUtils::createTextBMFont(int tag, int firstAlign, int secondAlign, float kerning) {
    frost::ui::BitmapText* text = frost::ui::BitmapText::create("", getNumberFontFile(tag));
    if (!text) return nullptr;
    // Without a renderer the kerning is dropped, but the text still gets its anchor and is
    // returned.
    if (text->renderer()) text->renderer()->setExtraKerning(kerning);
    text->setAnchor(getAnchor(firstAlign, secondAlign));
    return text;
}

frost::Label* NodeUtils::createTTFLabel(const std::string& /*font*/, float fontSize, int firstAlign, int secondAlign,
                                        float kerning) {
    frost::Label* label = frost::Label::createTtf("", TTF_FONT, fontSize);
    if (!label) return nullptr;
    label->setExtraKerning(kerning);
    label->setAnchor(getAnchor(firstAlign, secondAlign));
    return label;
}

frost::Label* NodeUtils::createSystemFontLabel(const std::string& text, const std::string& fontName, float fontSize,
                                               int firstAlign, int secondAlign, const frost::Size& dimensions,
                                               frost::TextHAlignment hAlignment, frost::TextVAlignment vAlignment) {
    frost::Label* label = frost::Label::createSystem(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
    if (!label) return nullptr;
    // The same codes as the other factories.
    label->setAnchor(getAnchor(firstAlign, secondAlign));
    return label;
}

KWTabButton* NodeUtils::createTabButton(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, frost::ui::ImageSource resourceType) {
    KWTabButton* button = KWTabButton::create(normal, selected, disabled, resourceType);
    if (!button) return nullptr;
    button->setBrightStyle(frost::ui::BrightStyle::HIGHLIGHT);
    button->setIsSelect(false);
    return button;
}

KWTabMenu* NodeUtils::createTabMenu(frost::ui::LayoutType layoutType, float gap) {
    KWTabMenu* menu = KWTabMenu::create();
    if (!menu) return nullptr;
    menu->setLayoutType(layoutType);
    menu->setGap(gap);
    return menu;
}
