#pragma once
// An after-image a moving sprite leaves behind: a sprite drawn with the
// lighting effect whose add and multiply colours move from a start pair to an
// end pair over its duration; then it takes itself out of the tree.
//
// The owner adds it to the tree and turns its per-frame update on
// (enableUpdate); updateNode does the same work for owners that drive it.
// Time is counted from the second update: the first one shows the start
// colours whatever the frame time.
#include <memory>
#include <string>

#include "engine/BaseSprite.h"
#include "frost/base/Color.h"

class LightingShaderNode;

class SpriteTrailNode : public BaseSprite {
public:
    // A trail showing the image file; null when the image or the shader
    // cannot be loaded. duration in seconds.
    static SpriteTrailNode* create(const std::string& fileName, float duration, const frost::Rgb8& startAdd,
                                   const frost::Rgba8& startMul, const frost::Rgb8& endAdd,
                                   const frost::Rgba8& endMul);
    // A trail showing nothing yet: the caller gives it a sprite frame.
    static SpriteTrailNode* create(float duration, const frost::Rgb8& startAdd, const frost::Rgba8& startMul,
                                   const frost::Rgb8& endAdd, const frost::Rgba8& endMul);
    ~SpriteTrailNode() override;

    // Stores the colours and, the first time, gives the sprite the lighting
    // effect with the start colours. False when the shader cannot be built.
    bool initWithTrailNode(float duration, const frost::Rgb8& startAdd, const frost::Rgba8& startMul,
                           const frost::Rgb8& endAdd, const frost::Rgba8& endMul);

    // dt in seconds. May remove the node from its parent (and so destroy it).
    void update(float dt) override;
    void updateNode(float dt) override;

    float getDuration() const { return duration; }
    // Seconds counted so far (0 until the second update).
    float getElapsed() const { return elapsed; }
    LightingShaderNode* getShader() const { return shader.get(); }

protected:
    SpriteTrailNode();

private:
    void advance(float dt);

    float duration = 0;
    frost::Rgb8 startAdd = frost::Rgb8::BLACK;
    frost::Rgba8 startMul;
    frost::Rgb8 endAdd = frost::Rgb8::BLACK;
    frost::Rgba8 endMul;
    bool firstUpdate = true;
    float elapsed = 0;
    std::unique_ptr<LightingShaderNode> shader;
};
