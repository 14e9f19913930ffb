/*
 * Asks the controller for the scene behind an id and hands it to the scene runner, either as the
 * first scene or in place of the running one.
 */
#include "shell/SceneManager.h"

#include "shell/AppManager.h"
#include "shell/BaseScene.h"
#include "shell/BaseSceneController.h"
#include "frost/core/SceneRunner.h"

SceneManager::~SceneManager() {
    delete sceneController;
    sceneController = nullptr;
}

void SceneManager::setSceneController(BaseSceneController* controller) {
    // The same pointer again is left alone, since deleting it would leave the manager holding a
    // dead controller.
    if (controller == sceneController) return;
    delete sceneController;
    sceneController = controller;
}

void SceneManager::changeScene(int id, void* data) {
    if (!sceneController) return;
    setCurrentSceneId(id);
    BaseScene* scene = sceneController->getSceneByID(id, data);
    if (!scene) return;
    frost::SceneRunner* runner = frost::SceneRunner::instance();
    AppManager* app = AppManager::getInstance();
    // The flag lives in AppManager and is set only after a scene was really run, so a failed first
    // build leaves the next request to run the first scene.
    if (!app->sceneStarted) {
        runner->runFirstScene(scene);
        app->sceneStarted = true;
    } else {
        runner->replaceScene(scene);
    }
}
