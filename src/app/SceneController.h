#pragma once
// The scene table of the game: 0 title, 1 loading, 2 lobby, 3 game.
#include "shell/BaseSceneController.h"
#include "shell/SceneIds.h"

class SceneController : public BaseSceneController {
public:
    // The scene is built, given `data` (setData), initialised (init; the
    // result is not looked at) and autoreleased. Ids without a scene class
    // in this build and unknown ids give null with a log line.
    BaseScene* getSceneByID(int id, void* data) override;
};
