/*
 * Builds message box descriptions and opens them through the layer manager. The overload taking a
 * button list fills a description and passes it to the other one, which settles the parent, asks
 * for the window and gives up ownership once the window exists.
 */
#include "ui/MessageBoxData.h"

#include "engine/KWUtils.h"
#include "engine/Logger.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "shell/LayerIds.h"
#include "shell/LayerManager.h"

namespace {
constexpr const char* TAG = "MessageBox";
}

// The list holds raw pointers, so pointers returned by addButton end with the box.
stMessageBoxData::~stMessageBoxData() {
    for (stMessageButton* button : buttons) delete button;
    buttons.clear();
}

stMessageButton* stMessageBoxData::addButton(enMessageButtonType type, std::function<void()> callback) {
    // Allocated on its own, so the returned pointer stays valid when the list grows.
    auto* button = new stMessageButton(type, std::move(callback));
    buttons.push_back(button);
    return button;
}

BaseLayer* openMessageBox(std::unique_ptr<stMessageBoxData> box, frost::Node* parent) {
    if (!box) return nullptr;
    if (!parent) parent = frost::SceneRunner::instance()->runningScene();
    if (!parent) {
        nsKWEngine::Logger::getInstance()->w(TAG, "no scene to show \"%s\" on", box->message.c_str());
        return nullptr;
    }
    // With a parent at hand the window either takes the box (it is built and
    // handed its data) or is not built at all and the box stays ours.
    BaseLayer* window = LayerManager::getInstance()->addWindowLayer(
        parent, nsLayerId::MessageWindowLayer, true, false, true, nsKWEngine::KWUtils::getVisibleRect(), box.get(),
        0, -1);
    if (!window) {
        nsKWEngine::Logger::getInstance()->w(TAG, "no message window for \"%s\"", box->message.c_str());
        return nullptr;
    }
    // Must wait until a window is there: on the null returns above, the unique_ptr still deletes
    // the description.
    box.release();
    return window;
}

BaseLayer* openMessageBox(const std::string& message, std::vector<stMessageButton> buttons) {
    auto box = std::make_unique<stMessageBoxData>(message);
    // Carries over the type and the callback; value keeps its default.
    for (stMessageButton& button : buttons) box->addButton(button.type, std::move(button.callback));
    return openMessageBox(std::move(box));
}
