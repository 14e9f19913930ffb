/*
 * Builds the elements of the run windows and opens their message box. The picture helpers share
 * one path: load the picture, turn the lower-left corner into a centre, then add the node with its
 * tag doubling as z-order. When the parent or the picture is missing they return null and add
 * nothing, so callers must check before using the result. openStandardBox() packs text and buttons
 * into one data object and passes its ownership to the window that shows it.
 */
#include "game/RunWindowParts.h"

#include "data/LanguageTable.h"
#include "engine/KWUtils.h"
#include "engine/Logger.h"
#include "engine/QuickAction.h"
#include "frost/core/action/TimedAction.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/render/Sprite.h"
#include "frost/text/Label.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/BaseLayer.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"
#include "ui/KWButton.h"
#include "ui/NodeUtils.h"

namespace nsRunWindowParts {
namespace {
constexpr const char* TAG = "RunWindow";

void logMissing(const char* what, int tag) {
    nsKWEngine::Logger::getInstance()->w(TAG, "element %d left out: no picture \"%s\"", tag, what);
}
}  // namespace

// Null also when the application's data is not an AppData.
UserData* userData() {
    auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    return data ? data->getUserData() : nullptr;
}

std::string text(int id) { return LanguageTable::getInstance()->getLanguageString(id, LANGUAGE); }

// A 100 by 40 element with its corner at (10, 20) gets the centre (60, 40), the point setPosition
// is given in the helpers below.
frost::Vec2 centreOf(const frost::Vec2& corner, const frost::Size& size) {
    return {corner.x + size.width / 2, corner.y + size.height / 2};
}

frost::Sprite* addFrameAt(frost::Node* parent, const char* frame, const frost::Vec2& corner, int tag) {
    if (!parent) return nullptr;
    frost::SpriteFrame* picture = NodeUtils::initSpriteFrameWithName(frame);
    // An unknown frame and a failed sprite both end as null here, so one check covers the two.
    frost::Sprite* sprite = picture ? frost::Sprite::createFromFrame(picture) : nullptr;
    if (!sprite) {
        logMissing(frame, tag);
        return nullptr;
    }
    sprite->setPosition(centreOf(corner, sprite->contentSize()));
    parent->addChild(sprite, tag, tag);
    return sprite;
}

frost::Node* addStretchedAt(frost::Node* parent, const char* frame, const frost::Rect& capInsets,
                            const frost::Size& size, const frost::Vec2& corner, int tag) {
    if (!parent) return nullptr;
    frost::SpriteFrame* picture = NodeUtils::initSpriteFrameWithName(frame);
    frost::NineSliceSprite* slice =
        picture ? frost::NineSliceSprite::createWithSpriteFrame(picture, capInsets) : nullptr;
    if (!slice) {
        logMissing(frame, tag);
        return nullptr;
    }
    // Stretched first and then centred by the requested size, not by the picture's own, so the
    // corner stays put whatever the picture measures.
    slice->setContentSize(size);
    slice->setPosition(centreOf(corner, size));
    parent->addChild(slice, tag, tag);
    return slice;
}

KWButton* addButtonAt(frost::Node* parent, const char* const (&pictures)[3], frost::ui::ImageSource source,
                      const frost::Vec2& corner, int tag,
                      std::function<void(frost::Object*, frost::ui::TouchEventType)> handler) {
    if (!parent) return nullptr;
    // Whichever picture is at fault, only the first one's name is logged.
    KWButton* button = KWButton::create(pictures[0], pictures[1], pictures[2], source);
    if (!button) {
        logMissing(pictures[0], tag);
        return nullptr;
    }
    button->setTouchHandler(std::move(handler));
    // The button's size is known only once it is created, so the centre is worked out from it
    // here.
    button->setPosition(centreOf(corner, button->contentSize()));
    parent->addChild(button, tag, tag);
    return button;
}

frost::Label* addLabel(frost::Node* parent, const std::string& text, float fontSize, int firstAlign,
                       int secondAlign, const frost::Vec2& anchorAt, int tag) {
    if (!parent) return nullptr;
    frost::Label* label = NodeUtils::createTTFLabel("", fontSize, firstAlign, secondAlign, 0);
    // Unlike the picture helpers, a label that cannot be made is left out without a log line.
    if (!label) return nullptr;
    label->setText(text);
    // Placed directly, without centreOf(): the alignment codes decide which point of the text sits
    // at anchorAt.
    label->setPosition(anchorAt);
    parent->addChild(label, tag, tag);
    return label;
}

void pulse(frost::Node* node, float baseScale) {
    if (!node) return;
    nsKWEngine::QuickAction beat(nullptr, false);
    // Both targets are absolute scales, so baseScale must be the node's resting scale: 0.5 goes to
    // 0.6 and back to 0.5 in 0.2 s, and a node resting at another scale would be left at
    // baseScale.
    beat.scaleTo(PULSE_SECONDS, baseScale * PULSE_SCALE).scaleTo(PULSE_SECONDS, baseScale);
    node->runAction(beat.action);
}

void openStandardBox(const std::string& message, std::vector<stMessageButton> buttons, const frost::Rect& rect,
                     bool showEffect) {
    auto box = std::make_unique<stMessageBoxData>(message);
    box->rect = rect;
    // The callbacks are moved out of this function's own copy of the list, in the order given,
    // which sets the order of the buttons.
    for (stMessageButton& button : buttons) box->addButton(button.type, std::move(button.callback));
    if (showEffect) {
        openMessageBox(std::move(box));
        return;
    }
    // The plain call pops the box in; a notice that follows a video comes
    // up at once. With the scene at hand the window either takes the box
    // or is not built at all and the box stays ours.
    frost::Scene* scene = frost::SceneRunner::instance()->runningScene();
    // Returning here frees the box together with its callbacks, so no button of it will ever
    // report back.
    if (!scene) {
        nsKWEngine::Logger::getInstance()->w(TAG, "no scene to show \"%s\" on", message.c_str());
        return;
    }
    BaseLayer* window = LayerManager::getInstance()->addWindowLayer(
        scene, nsLayerId::MessageWindowLayer, false, false, true, nsKWEngine::KWUtils::getVisibleRect(), box.get(),
        0, -1);
    // The window was lent a plain pointer, so ownership is given up only once it exists. Releasing
    // earlier would leak the box when no window is built; not releasing would free it under a
    // window still using it.
    if (window) box.release();
}

}  // namespace nsRunWindowParts
