/*
 * Fades a sprite from one pair of lighting colours to another and takes it out of the tree when
 * the time is up. Both create methods initialise the sprite first and then call initWithTrailNode,
 * which installs the lighting shader on it. From there update and updateNode both end in advance,
 * which does the timing, the colouring and the removal. Each call adds its dt, so driving one
 * trail through both would run it too fast.
 */
#include "effect/SpriteTrailNode.h"

#include <algorithm>

#include "effect/LightingShaderNode.h"
#include "engine/Logger.h"
#include "engine/MathUtils.h"
#include "frost/render/ProgramState.h"

namespace {
constexpr const char* LOG_TAG = "SpriteTrailNode";
}

SpriteTrailNode::SpriteTrailNode() = default;

// The shader goes with the node (unique_ptr); it is not an engine object.
SpriteTrailNode::~SpriteTrailNode() = default;

SpriteTrailNode* SpriteTrailNode::create(const std::string& fileName, float duration, const frost::Rgb8& startAdd,
                                         const frost::Rgba8& startMul, const frost::Rgb8& endAdd,
                                         const frost::Rgba8& endMul) {
    auto* node = new SpriteTrailNode();
    if (!node->initFromFile(fileName) || !node->initWithTrailNode(duration, startAdd, startMul, endAdd, endMul)) {
        nsKWEngine::Logger::getInstance()->e(LOG_TAG, "no trail from %s", fileName.c_str());
        delete node;
        return nullptr;
    }
    return frost::autoreleased(node);
}

SpriteTrailNode* SpriteTrailNode::create(float duration, const frost::Rgb8& startAdd, const frost::Rgba8& startMul,
                                         const frost::Rgb8& endAdd, const frost::Rgba8& endMul) {
    auto* node = new SpriteTrailNode();
    if (!node->node() || !node->initWithTrailNode(duration, startAdd, startMul, endAdd, endMul)) {
        delete node;
        return nullptr;
    }
    return frost::autoreleased(node);
}

bool SpriteTrailNode::initWithTrailNode(float trailDuration, const frost::Rgb8& fromAdd,
                                        const frost::Rgba8& fromMul, const frost::Rgb8& toAdd,
                                        const frost::Rgba8& toMul) {
    duration = trailDuration;
    startAdd = fromAdd;
    startMul = fromMul;
    endAdd = toAdd;
    endMul = toMul;
    // A repeated call only replaces the duration and colours: the shader shows them from the next
    // advance on, and the elapsed time is not reset.
    if (shader) return true;
    shader.reset(LightingShaderNode::create(startAdd, startMul));
    if (!shader) return false;
    setProgramState(shader->getGLProgramState());
    return true;
}

void SpriteTrailNode::update(float dt) { advance(dt); }

void SpriteTrailNode::updateNode(float dt) { advance(dt); }

void SpriteTrailNode::advance(float dt) {
    if (firstUpdate) {
        firstUpdate = false;
        elapsed = 0;
    } else {
        // With a duration of 0.5 and updates of 0.1 each, the first update shows progress 0, the
        // second 0.1 / 0.5 = 0.2.
        elapsed += dt;
    }
    // A trail without a positive duration is over at once (and never divides by 0).
    const float progress = duration > 0 ? std::clamp(elapsed, 0.0f, duration) / duration : 1.0f;
    if (shader) {
        shader->setLighting(nsKWEngine::MathUtils::betweenColor3B(startAdd, endAdd, progress),
                            nsKWEngine::MathUtils::betweenColor4B(startMul, endMul, progress));
    }
    // Checked after the colouring, so the end colours are set before the node leaves. With a
    // duration of 0 the test fails at once, and the trail goes on its first update.
    if (elapsed < duration) return;
    removeAllChildren(true);
    removeFromParent(true);  // may destroy this node: nothing may follow
}
