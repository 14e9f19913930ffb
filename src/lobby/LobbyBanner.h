#pragma once
// One picture of the lobby's banner carousel. A touch that begins on the
// picture and inside the carousel's window (the part of the screen where
// banners can be seen) is swallowed and reported to `onTap`; a banner
// parked outside the window, hidden by the clip, lets every touch through
// to what lies under it.
#include <functional>
#include <string>

#include "frost/core/Touch.h"
#include "frost/render/Sprite.h"

namespace frost {
class TouchListener;
}

class LobbyBanner : public frost::Sprite {
public:
    // index: the banner's place in the carousel, handed to onTap. Null
    // (logged) when the picture cannot be loaded.
    static LobbyBanner* create(const std::string& file, int index);

    void onEnter() override;

    // The node whose content rectangle is the visible window; not retained
    // (it is an ancestor of the banner).
    void setWindow(frost::Node* window) { window_ = window; }
    void setOnTap(std::function<void(LobbyBanner*, frost::Vec2)> onTap) { onTap_ = std::move(onTap); }
    int getIndex() const { return index_; }

    // Whether a touch at this design point is the banner's: on the picture
    // and inside the window.
    bool isTouchable(const frost::Vec2& point) const;

protected:
    LobbyBanner() = default;

private:
    bool onTouchBegan(frost::Touch* touch);

    int index_ = 0;
    frost::Node* window_ = nullptr;
    frost::TouchListener* listener_ = nullptr;  // owned by the event dispatcher
    std::function<void(LobbyBanner*, frost::Vec2)> onTap_;
};
