#pragma once
// Layer 5 of the lobby: the carousel of the maker's banners, shown in a
// small clipped window under a frame near the top-left. Five seconds after
// the lobby opens, and then every 5.7 s (0.7 s of sliding, 5 s at rest),
// the banner in view slides out to the left and the next one slides in
// from the right: 0, 1, 2, 0, ... A tap on the banner in view opens its
// page in the system browser or store.
//
// A fourth picture, a second copy of banner 2, rests for good at the right
// of the window and answers no tap.
#include <array>

#include "frost/base/Geometry.h"
#include "shell/BaseLayer.h"

namespace frost {
class ClippingNode;
}
class LobbyBanner;

class LobbyADLayer : public BaseLayer {
public:
    static constexpr int BANNER_COUNT = 3;
    // Centre of the window and its frame, points in the layer.
    static constexpr frost::Vec2 WINDOW_CENTRE{209, 397};
    // The window is banner 0 less this much in width (points).
    static constexpr float WINDOW_WIDTH_TRIM = 4;
    static constexpr float FIRST_SLIDE_DELAY = 5.0f;  // seconds
    static constexpr float SLIDE_PERIOD = 5.7f;       // seconds
    static constexpr float SLIDE_SECONDS = 0.7f;
    static constexpr int WINDOW_TAG = 1;
    static constexpr int FRAME_TAG = 2;
    static constexpr int RESTING_COPY_TAG = 3;  // inside the window, as the banners 0-2

    static LobbyADLayer* create();

    bool init() override;
    // dt in seconds.
    void update(float dt) override;

    // 0, 1: the maker's games in the store; 2: the maker's social page;
    // anything else does nothing. True when the page was handed to the
    // system.
    virtual bool onClickAd(int type);
    // The address of a banner's page ("" for another type).
    static const char* adAddress(int type);

    int getSlideState() const { return slideState; }
    float getCountdown() const { return countdown; }
    LobbyBanner* getBanner(int index) const;
    frost::Node* getRestingCopy() const;
    frost::ClippingNode* getWindow() const { return window; }
    // Positions in the window: centre, right rest and left rest.
    frost::Vec2 centre() const;
    frost::Vec2 rightRest() const;
    frost::Vec2 leftRest() const;
    frost::Vec2 farLeft() const;

private:
    void buildWindow();
    void slide();
    void place(int banner, const frost::Vec2& at);
    void moveTo(int banner, const frost::Vec2& to);

    frost::ClippingNode* window = nullptr;  // a child
    std::array<LobbyBanner*, BANNER_COUNT> banners{};  // children of the window
    frost::Size windowSize;
    float countdown = FIRST_SLIDE_DELAY;
    int slideState = 0;
};
