/*
 * Finds picture frames and places them, reaches the player's data and texts, and opens windows for
 * the character and quest screens. Both the message box and the shop are opened through
 * openWindow, which needs a running scene, and they differ in the data, effects and veil they hand
 * it. A picture or window that cannot be made comes back as null, so callers must check before
 * using one. The only state kept here is the page number handed to the shop.
 */
#include "lobby/CharacterQuestParts.h"

#include "data/LanguageTable.h"
#include "engine/KWUtils.h"
#include "engine/Logger.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "frost/render/SpriteFrame.h"
#include "shell/AppData.h"
#include "shell/AppManager.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"
#include "ui/MessageBoxData.h"
#include "ui/NodeUtils.h"

namespace nsCharacterQuestParts {

namespace {
constexpr const char* TAG = "CharacterQuestParts";
constexpr int NOT_ENOUGH_GOLD_TEXT = 100100;
// The shop's pages: 0 sells gold. The shop reads the page through its data.
int goldPage = 0;

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }
}  // namespace

// The cast yields null when there is no application data or it is of another type, so callers must
// test the result.
UserData* userData() {
    auto* data = dynamic_cast<AppData*>(AppManager::getInstance()->getAppData());
    return data ? data->getUserData() : nullptr;
}

std::string text(int id) { return LanguageTable::getInstance()->getLanguageString(id, LANGUAGE); }

frost::Sprite* addSprite(frost::Node* parent, const std::string& frame, const frost::Vec2& position, int z,
                         int tag) {
    frost::SpriteFrame* picture = NodeUtils::initSpriteFrameWithName(frame.c_str());
    frost::Sprite* sprite = picture ? frost::Sprite::createFromFrame(picture) : nullptr;
    if (!sprite) {
        logger()->w(TAG, "picture \"%s\" left out: not loaded", frame.c_str());
        return nullptr;
    }
    sprite->setPosition(position);
    // With a null parent the sprite comes back unattached and z and tag are dropped; the caller
    // then has to add it.
    if (parent) parent->addChild(sprite, z, tag);
    return sprite;
}

frost::NineSliceSprite* addNineSlice(frost::Node* parent, const std::string& frame, const frost::Size& size,
                                     const frost::Vec2& position, int z, int tag) {
    frost::SpriteFrame* picture = NodeUtils::initSpriteFrameWithName(frame.c_str());
    if (!picture) {
        logger()->w(TAG, "stretched picture \"%s\" left out: not loaded", frame.c_str());
        return nullptr;
    }
    const frost::Size original = picture->originalSize();
    // Taken from the frame's own size, not the requested one: a 30 x 60 frame gives {10, 20, 10,
    // 20}, so its middle third stretches and the corners keep their shape.
    const frost::Rect insets{original.width / 3, original.height / 3, original.width / 3, original.height / 3};
    frost::NineSliceSprite* slice = frost::NineSliceSprite::createWithSpriteFrame(picture, insets);
    if (!slice) return nullptr;
    slice->setContentSize(size);
    slice->setPosition(position);
    if (parent) parent->addChild(slice, z, tag);
    return slice;
}

frost::Rect veilBelowTopBar() {
    const frost::Rect visible = nsKWEngine::KWUtils::getVisibleRect();
    // The origin stays and only the height shrinks: a visible height of 360 leaves a veil 304
    // high.
    return {visible.origin.x, visible.origin.y, visible.size.width, visible.size.height - TOP_BAR_HEIGHT};
}

BaseLayer* openWindow(int id, void* data, bool showEffect, bool closeWithEffect, const frost::Rect& veil) {
    frost::Scene* scene = frost::SceneRunner::instance()->runningScene();
    if (!scene) {
        logger()->w(TAG, "no scene to open window %d on", id);
        return nullptr;
    }
    return LayerManager::getInstance()->addWindowLayer(scene, id, showEffect, closeWithEffect, true, veil, data, 0,
                                                       -1);
}

BaseLayer* openMessageBox(std::unique_ptr<stMessageBoxData> box, bool showEffect, bool closeWithEffect) {
    if (!box) return nullptr;
    BaseLayer* window = openWindow(nsLayerId::MessageWindowLayer, box.get(), showEffect, closeWithEffect,
                                   nsKWEngine::KWUtils::getVisibleRect());
    // An opened window owns the box; one that could not be built never saw it.
    if (window) box.release();
    return window;
}

void openNotEnoughGoldBox() {
    auto box = std::make_unique<stMessageBoxData>(text(NOT_ENOUGH_GOLD_TEXT));
    box->addButton(MessageButtonNo);
    // The answer captures nothing, so it does not depend on the screen that opened the box still
    // existing.
    box->addButton(MessageButtonYes, [] { openPurchaseCoinWindow(); });
    openMessageBox(std::move(box), true, false);
}

void openPurchaseCoinWindow() {
    // The shop gets a pointer, so the page number has to outlive this call; a local variable would
    // leave it dangling.
    openWindow(nsLayerId::PurchaseWindowLayer, &goldPage, false, false, veilBelowTopBar());
}

}  // namespace nsCharacterQuestParts
