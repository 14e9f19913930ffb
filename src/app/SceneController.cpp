/*
 * Maps a scene id to a newly built scene. getSceneByID picks the class, and buildScene runs the
 * same steps for each of them, so scenes differ only in their own setData and init.
 */
#include "app/SceneController.h"

#include "game/GameScene.h"
#include "shell/LoadingScene.h"
#include "shell/TitleScene.h"
#include "lobby/LobbyScene.h"
#include "engine/Logger.h"

namespace {
constexpr const char* TAG = "SceneController";

// The order matters: a scene gets its data before it initialises.
template <typename SceneClass>
BaseScene* buildScene(void* data) {
    auto* scene = new SceneClass();
    scene->setData(data);
    scene->init();
    // The caller receives no reference of its own and must retain the scene, or give it to
    // something that does, before the pool drains.
    scene->autorelease();
    return scene;
}
}  // namespace

BaseScene* SceneController::getSceneByID(int id, void* data) {
    switch (id) {
        case nsSceneId::Title: return buildScene<TitleScene>(data);
        case nsSceneId::Loading: return buildScene<LoadingScene>(data);
        case nsSceneId::Lobby: return buildScene<LobbyScene>(data);
        case nsSceneId::Game: return buildScene<GameScene>(data);
        default:
            nsKWEngine::Logger::getInstance()->w(TAG, "unknown scene id %d", id);
            return nullptr;
    }
}
