#pragma once
// The title scene (scene 0): its title layer (layer 0) leads to the loading
// scene on a tap. The application never asks for it on its own.
#include "shell/BaseScene.h"

class TitleScene : public BaseScene {
public:
    static TitleScene* create();
    TitleScene() = default;

    bool init() override;
    void onEnter() override;
    void onExit() override;
};
