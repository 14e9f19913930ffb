#pragma once
// Knows the scene classes behind the scene ids. The scene manager asks it
// for a scene whenever a scene is requested by id; the base knows none.

class BaseScene;

class BaseSceneController {
public:
    BaseSceneController() = default;
    virtual ~BaseSceneController() = default;
    BaseSceneController(const BaseSceneController&) = delete;
    BaseSceneController& operator=(const BaseSceneController&) = delete;

    virtual void loadScene(int /*id*/, void* /*data*/) {}
    virtual void changeScene(int /*id*/, void* /*data*/) {}
    // A new autoreleased scene for the id, or null.
    virtual BaseScene* getSceneByID(int /*id*/, void* /*data*/) { return nullptr; }
};
