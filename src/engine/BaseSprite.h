#pragma once
// Base of the game's sprites. Colour, opacity, visibility and the blend
// function are passed down to the direct children; a child added gets the
// sprite's own colour and opacity. The per-frame engine update does
// nothing: sprites that animate drive themselves.
#include "frost/render/Sprite.h"

class BaseSprite : public frost::Sprite {
public:
    static BaseSprite* create();
    ~BaseSprite() override = default;

    // The creation hook: the engine sprite's plain initialisation.
    virtual bool node();
    // dt in seconds; nothing calls it in the base.
    virtual void updateNode(float /*dt*/) {}

    void update(float /*dt*/) override {}

    void setColor(const frost::Rgb8& color) override;
    void setOpacity(uint8_t opacity) override;
    void setVisible(bool visible) override;
    // Also the sprite's own blend function.
    void setBlendFunc(const frost::BlendFunc& blend) override;
    frost::BlendFunc blendFunc() const override { return blendFuncValue; }
    void addChild(frost::Node* child) override;
    void addChild(frost::Node* child, int z) override;
    void addChild(frost::Node* child, int z, int tag) override;

protected:
    BaseSprite() = default;

    frost::BlendFunc blendFuncValue = frost::BlendFunc::ALPHA_PREMULTIPLIED;
};
