/*
 * Builds the pictures of the lobby's carousel and decides which touches belong to them. A banner
 * registers its touch listener when it first enters a running scene. From then on, a touch that
 * begins is tested by isTouchable, and one that passes goes to the tap callback and is claimed.
 */
#include "lobby/LobbyBanner.h"

#include "engine/Logger.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/EventListener.h"
#include "frost/core/SceneRunner.h"
#include "ui/FLNodeUtils.h"

namespace {
constexpr const char* TAG = "LobbyBanner";

// The node's content rectangle in design points (its own scale and
// rotation aside, as the game's other touch tests).
frost::Rect worldBox(const frost::Node* node) {
    return FLNodeUtils::getBoundingBoxInWorld(const_cast<frost::Node*>(node), 1, 1);
}
}  // namespace

LobbyBanner* LobbyBanner::create(const std::string& file, int index) {
    auto* banner = new LobbyBanner();
    if (!banner->initFromFile(file)) {
        nsKWEngine::Logger::getInstance()->w(TAG, "missing picture %s", file.c_str());
        delete banner;
        return nullptr;
    }
    banner->index_ = index;
    return frost::autoreleased(banner);
}

void LobbyBanner::onEnter() {
    frost::Sprite::onEnter();
    // A node can enter a scene more than once; without this test each entry would register a
    // further listener.
    if (listener_) return;
    listener_ = frost::TouchListener::create();
    listener_->setSwallows(true);
    listener_->onTouchBegan = [this](frost::Touch* touch, frost::Event*) { return onTouchBegan(touch); };
    frost::SceneRunner::instance()->eventDispatcher()->addForNode(listener_, this);
}

bool LobbyBanner::isTouchable(const frost::Vec2& point) const {
    if (!isRunning() || !FLNodeUtils::hasVisibleParents(const_cast<LobbyBanner*>(this))) return false;
    if (!worldBox(this).contains(point)) return false;
    // With no window set, the picture's own rectangle alone decides.
    return !window_ || worldBox(window_).contains(point);
}

bool LobbyBanner::onTouchBegan(frost::Touch* touch) {
    const frost::Vec2 point = touch->location();
    if (!isTouchable(point)) return false;
    // The touch is claimed even when no callback is set.
    if (onTap_) onTap_(this, point);
    return true;
}
