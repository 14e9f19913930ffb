/*
 * Turns text into a texture and shows it as the sprite's picture. Both setText forms end in
 * render; the long one first stores the font settings that render reads, and the short one reuses
 * them.
 */
#include "ui/KWTextSprite.h"

#include "frost/render/Texture.h"
#include "engine/Logger.h"

KWTextSprite* KWTextSprite::create(const std::string& text, const std::string& fontName, float fontSize,
                                   const frost::Size& dimensions, frost::TextHAlignment hAlign,
                                   frost::TextVAlignment vAlign) {
    auto* sprite = new KWTextSprite();
    if (sprite->init() && sprite->setText(text, fontName, fontSize, dimensions, hAlign, vAlign))
        return frost::autoreleased(sprite);
    delete sprite;
    return nullptr;
}

bool KWTextSprite::render(const std::string& value) {
    frost::Texture* texture = frost::Texture::create();
    if (!texture || !texture->initFromText(value, fontName, fontSize, dimensions, hAlign, vAlign)) {
        nsKWEngine::Logger::getInstance()->e("KWTextSprite", "text could not be rendered in \"%s\"",
                                             fontName.c_str());
        // Leaves before anything is replaced, so the previous text and picture stay on show.
        return false;
    }
    text = value;
    setTexture(texture);
    // Shows the whole new texture, whose size differs from one text to the next.
    setTextureRegion({frost::Vec2::ZERO, texture->contentSize()});
    return true;
}

bool KWTextSprite::setText(const std::string& value) { return render(value); }

bool KWTextSprite::setText(const std::string& value, const std::string& font, float size,
                           const frost::Size& box, frost::TextHAlignment h, frost::TextVAlignment v) {
    // Stored before rendering, and kept for later short calls even when this rendering fails.
    fontName = font;
    fontSize = size;
    dimensions = box;
    hAlign = h;
    vAlign = v;
    return render(value);
}
