#pragma once
// Switches scenes by scene id. The controller (set once at launch) knows the
// scene classes; the manager runs the first scene and replaces the running
// one afterwards, without a transition.
#include "engine/Singleton.h"

class BaseSceneController;

class SceneManager : public nsKWEngine::Singleton<SceneManager> {
public:
    SceneManager() = default;
    // Deletes the controller.
    virtual ~SceneManager();

    virtual int getCurrentSceneId() const { return currentSceneId; }
    virtual void setCurrentSceneId(int id) { currentSceneId = id; }

    // Takes ownership; the previous controller, if any, is deleted.
    void setSceneController(BaseSceneController* controller);
    BaseSceneController* getSceneController() const { return sceneController; }

    // Nothing without a controller. The id becomes the current id before the
    // scene is built, even when building fails; a null scene leaves the
    // running scene as it is. The first scene is run, every later one
    // replaces the running scene (the change happens after the frame's
    // scheduler pass).
    void changeScene(int id, void* data);

    BaseSceneController* sceneController = nullptr;  // owned
    int currentSceneId = -1;
};
