#pragma once
// The title scene's layer: draws nothing of its own and claims touches; a
// touch that ends on it goes on to the loading scene.
#include "shell/BaseLayer.h"

class TitleLayer : public BaseLayer {
public:
    // Built, initialised and autoreleased; null when initialisation fails.
    static TitleLayer* create();

    void onEnter() override;
    void onTouchEnded(frost::Touch* touch, frost::Event* event) override;
};
