#pragma once
// The loading scene (scene 1), the first scene of every start: its loading
// layer (layer 1) loads the game's assets, tables and saves, then asks for
// the lobby.
#include "shell/BaseScene.h"

class LoadingScene : public BaseScene {
public:
    static LoadingScene* create();
    LoadingScene() = default;

    bool init() override;
    void onEnter() override;
    void onExit() override;
};
