/*
 * Turns layer ids into freshly created layers and keeps track of one waiting popup. getLayerByID
 * checks the id, creates the matching class and passes the data on; addWaitngPopupLayer goes
 * through it too, then puts the result on the running scene. The popup pointer holds its own
 * reference, taken when the popup is added and given back by forgetWaitingPopup, so it stays valid
 * even after the scene that showed it has gone.
 */
#include "app/LayerController.h"

#include "shell/BaseLayer.h"
#include "engine/KWUtils.h"
#include "engine/Logger.h"
#include "frost/core/Scene.h"
#include "frost/core/SceneRunner.h"
#include "game/GameUILayer.h"
#include "game/GameLayer.h"
#include "game/PauseWindowLayer.h"
#include "game/ReadyWindowLayer.h"
#include "game/ResultWindowLayer.h"
#include "lobby/QuestListViewItem.h"
#include "lobby/LevelUpWindowLayer.h"
#include "lobby/LoadingLayer.h"
#include "lobby/LobbyQuestLayer.h"
#include "lobby/QuestInfoWindowLayer.h"
#include "lobby/VersatileWindowLayer.h"
#include "lobby/LobbyADLayer.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyTopBarLayer.h"
#include "lobby/LobbyUserLayer.h"
#include "lobby/MessageWindowLayer.h"
#include "lobby/OptionWindowLayer.h"
#include "lobby/PurchaseWindowLayer.h"
#include "lobby/RecordWindowLayer.h"
#include "lobby/WaitingWindowLayer.h"
#include "lobby/TitleLayer.h"

namespace {
constexpr const char* TAG = "LayerController";

// Indexed by layer id, so the order here must follow the values in nsLayerId.
constexpr const char* LAYER_NAMES[] = {
    "TitleLayer",           "LoadingLayer",         "LobbyLayer",          "LobbyQuestLayer",
    "LobbyUserLayer",       "LobbyADLayer",         "LobbyTopBarLayer",    "GameLayer",
    "GameUILayer",          "VersatileWindowLayer", "LevelUpWindowLayer",  "MessageWindowLayer",
    "OptionWindowLayer",    "ReadyWindowLayer",     "ResultWindowLayer",   "PauseWindowLayer",
    "PurchaseWindowLayer",  "QuestInfoWindowLayer", "RecordWindowLayer",   "WaitingWindowLayer",
};
// Twenty names for ids 0 to 19. An id added without a name stops the build, but two swapped names
// still pass, since only the count is compared.
static_assert(sizeof(LAYER_NAMES) / sizeof(LAYER_NAMES[0]) == nsLayerId::LAST + 1);

}  // namespace

// Gives back the popup's reference only; a popup still on a scene stays there, held by its parent.
LayerController::~LayerController() { forgetWaitingPopup(); }

const char* LayerController::getLayerName(int id) {
    if (id < 0 || id > nsLayerId::LAST) return "";
    return LAYER_NAMES[id];
}

BaseLayer* LayerController::getLayerByID(int id, void* data) {
    if (id < 0 || id > nsLayerId::LAST) {
        nsKWEngine::Logger::getInstance()->w(TAG, "unknown layer id %d", id);
        return nullptr;
    }
    // The screens behind the ids (lobby, run, windows) join this table as
    // their rooms are built; built the same way for every id: init(),
    // autorelease(), setData(data).
    BaseLayer* layer = nullptr;
    // An id without a case leaves the layer null and ends at the warning below, as would a
    // create() that returned null.
    switch (id) {
        case nsLayerId::TitleLayer: layer = TitleLayer::create(); break;
        case nsLayerId::LoadingLayer: layer = LoadingLayer::create(); break;
        case nsLayerId::LobbyLayer: layer = LobbyLayer::create(); break;
        case nsLayerId::LobbyQuestLayer: layer = LobbyQuestLayer::create(); break;
        case nsLayerId::VersatileWindowLayer: layer = VersatileWindowLayer::create(); break;
        case nsLayerId::LevelUpWindowLayer: layer = LevelUpWindowLayer::create(); break;
        case nsLayerId::QuestInfoWindowLayer: layer = QuestInfoWindowLayer::create(); break;
        case nsLayerId::LobbyUserLayer: layer = LobbyUserLayer::create(); break;
        case nsLayerId::LobbyADLayer: layer = LobbyADLayer::create(); break;
        case nsLayerId::LobbyTopBarLayer: layer = LobbyTopBarLayer::create(); break;
        case nsLayerId::GameLayer: layer = GameLayer::create(); break;
        case nsLayerId::GameUILayer: layer = GameUILayer::create(); break;
        case nsLayerId::ReadyWindowLayer: layer = ReadyWindowLayer::create(); break;
        case nsLayerId::PauseWindowLayer: layer = PauseWindowLayer::create(); break;
        case nsLayerId::ResultWindowLayer:
            // The result window lists the quests in the lobby board's rows.
            layer = ResultWindowLayer::create(
                [](stQuestData* quest) -> frost::ui::Widget* { return QuestListViewItem::create(quest); });
            break;
        case nsLayerId::MessageWindowLayer: layer = MessageWindowLayer::create(); break;
        case nsLayerId::OptionWindowLayer: layer = OptionWindowLayer::create(); break;
        case nsLayerId::PurchaseWindowLayer: layer = PurchaseWindowLayer::create(); break;
        case nsLayerId::RecordWindowLayer: layer = RecordWindowLayer::create(); break;
        case nsLayerId::WaitingWindowLayer: layer = WaitingWindowLayer::create(); break;
        default: break;
    }
    if (layer) {
        // A layer gets its data after create() has finished, the reverse of the order in
        // SceneController, so nothing done during creation can use it.
        layer->setData(data);
        return layer;
    }
    nsKWEngine::Logger::getInstance()->w(TAG, "layer %d (%s) is not part of this build", id, getLayerName(id));
    return nullptr;
}

// Shown means being a direct child of the scene running now. A popup under a replaced scene has
// another parent, and one already removed has none. The parent is tested first because with no
// parent and no running scene the comparison would be null against null and count as shown.
bool LayerController::isWaitingPopupShown() const {
    if (!waitingPopup) return false;
    frost::Node* parent = waitingPopup->parent();
    return parent && parent == frost::SceneRunner::instance()->runningScene();
}

// Undoes the retain made in addWaitngPopupLayer and clears the pointer, without taking the popup
// out of its parent. Calling it with nothing stored does nothing, so callers need not check first.
void LayerController::forgetWaitingPopup() {
    if (!waitingPopup) return;
    waitingPopup->release();
    waitingPopup = nullptr;
}

void LayerController::addWaitngPopupLayer() {
    if (isWaitingPopupShown()) return;
    // A popup left from a replaced scene (or closed on its own) is gone for
    // the player; drop it without touching the tree it was in.
    forgetWaitingPopup();

    frost::Scene* scene = frost::SceneRunner::instance()->runningScene();
    // By now the old popup has been forgotten, so leaving here or after a failed creation keeps
    // waitingPopup null and the next call starts afresh.
    if (!scene) {
        nsKWEngine::Logger::getInstance()->w(TAG, "no running scene for the waiting popup");
        return;
    }
    BaseLayer* popup = getLayerByID(nsLayerId::WaitingWindowLayer, nullptr);
    if (!popup) return;
    waitingPopup = popup;
    // The layer arrives autoreleased. This reference belongs to the controller and is separate
    // from the one the scene takes as parent.
    waitingPopup->retain();
    // The id serves as both z-order and tag, which places the popup above siblings with a z-order
    // below 19.
    scene->addChild(popup, nsLayerId::WaitingWindowLayer, nsLayerId::WaitingWindowLayer);
    popup->addGrayBg(nsKWEngine::KWUtils::getVisibleRect());
}

void LayerController::removeWaitngPopupLayer() {
    if (!waitingPopup) return;
    // Removal has to come before forgetting, which clears the pointer. A popup that is no longer
    // on the running scene is left where it is and only its reference is dropped.
    if (isWaitingPopupShown()) waitingPopup->removeFromParent(true);
    forgetWaitingPopup();
}
