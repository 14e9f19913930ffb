/*
 * Rotates a row of banners through a clipped window and opens a banner's page when it is tapped.
 * init() builds the window and starts the countdown; update() runs it down and calls slide(),
 * which steps slideState through three arrangements. Each step first puts the banners on their
 * starting places and then animates them, so it does not depend on how the previous step ended.
 * Taps take a separate path, from the banner's handler to onClickAd().
 */
#include "lobby/LobbyADLayer.h"

#include <string>

#include "engine/Logger.h"
#include "engine/QuickAction.h"
#include "frost/core/Application.h"
#include "frost/core/action/TimedAction.h"
#include "frost/render/ClippingNode.h"
#include "frost/render/DrawNode.h"
#include "frost/render/Sprite.h"
#include "lobby/LobbyBanner.h"

namespace {

constexpr const char* TAG = "LobbyADLayer";
constexpr const char* FRAME_FILE = "ad/u_barnal_img_outline.png";
// A banner's position in this array is also its index in AD_ADDRESSES, its child tag and its
// number in slide(), so reorder them together.
constexpr const char* BANNER_FILES[LobbyADLayer::BANNER_COUNT] = {
    "ad/u_barnal_img_flurrio.png",
    "ad/u_barnal_img_vellix.png",
    "ad/u_barnal_img_dorrim.png",
};
// The pages behind the banners: the maker's two other games in the store
// and the maker's social page.
constexpr const char* AD_ADDRESSES[LobbyADLayer::BANNER_COUNT] = {
    "https://play.google.com/store/apps/details?id=com.snowfox.vellix",
    "https://play.google.com/store/apps/details?id=com.snowfox.dorrim",
    "https://www.facebook.com/snowfoxgames",
};
// The slides run as the layer's tagged actions on the banners.
constexpr int SLIDE_ACTION_TAG = 77;

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }

// rfind() from position 0 can match only at the start, which makes this a prefix test. It is
// case-sensitive.
bool isWebAddress(const std::string& address) {
    return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}

}  // namespace

LobbyADLayer* LobbyADLayer::create() {
    auto* layer = new LobbyADLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return frost::autoreleased(layer);
}

bool LobbyADLayer::init() {
    if (!BaseLayer::init()) return false;
    buildWindow();
    countdown = FIRST_SLIDE_DELAY;
    slideState = 0;
    enableUpdate();
    return true;
}

void LobbyADLayer::buildWindow() {
    // This sprite is used just for its size and is not added to the layer. Without it no window or
    // banners are built, yet init() still succeeds.
    frost::Sprite* measure = frost::Sprite::create(BANNER_FILES[0]);
    if (!measure) {
        logger()->w(TAG, "missing picture %s; no banners in the lobby", BANNER_FILES[0]);
        return;
    }
    windowSize = {measure->contentSize().width - WINDOW_WIDTH_TRIM, measure->contentSize().height};

    frost::DrawNode* stencil = frost::DrawNode::create();
    stencil->drawSolidRect({0, 0}, {windowSize.width, windowSize.height}, frost::RgbaF{1, 1, 1, 1});
    window = frost::ClippingNode::create(stencil);
    window->setContentSize(windowSize);
    window->setAnchor({0.5f, 0.5f});
    window->setPosition(WINDOW_CENTRE);
    addChild(window, 0, WINDOW_TAG);

    for (int i = 0; i < BANNER_COUNT; ++i) {
        LobbyBanner* banner = LobbyBanner::create(BANNER_FILES[i], i);
        if (!banner) continue;
        // Banner 0 starts in view and the others wait to the right, the arrangement that state 0
        // of slide() begins from.
        banner->setPosition(i == 0 ? centre() : rightRest());
        banner->setWindow(window);
        banner->setOnTap([this](LobbyBanner* tapped, frost::Vec2) { onClickAd(tapped->getIndex()); });
        window->addChild(banner, i, i);
        banners[static_cast<size_t>(i)] = banner;
    }
    // The copy swallows the touches it is given and only notes them.
    if (LobbyBanner* copy = LobbyBanner::create(BANNER_FILES[2], -1)) {
        // The copy is not stored in banners, so slide() does not move it and it stays at the right
        // rest. Its index of -1 matches no address.
        copy->setPosition(rightRest());
        copy->setWindow(window);
        copy->setOnTap([](LobbyBanner*, frost::Vec2 at) {
            logger()->d(TAG, "sprite began... x = %f, y = %f", at.x, at.y);
        });
        window->addChild(copy, BANNER_COUNT, RESTING_COPY_TAG);
    }

    if (frost::Sprite* frame = frost::Sprite::create(FRAME_FILE)) {
        frame->setPosition(WINDOW_CENTRE);
        // The frame is a child of the layer, not of the window, so it is not clipped, and its
        // order of 1 draws it over the banners.
        addChild(frame, 1, FRAME_TAG);
    } else {
        logger()->w(TAG, "missing picture %s", FRAME_FILE);
    }
}

frost::Vec2 LobbyADLayer::centre() const { return {windowSize.width / 2, windowSize.height / 2}; }
// For a window 200 wide the x positions are 100 at the centre, 300 at the right rest, -102 at the
// left rest and -300 at the far left.
frost::Vec2 LobbyADLayer::rightRest() const { return {windowSize.width / 2 + windowSize.width, windowSize.height / 2}; }
frost::Vec2 LobbyADLayer::leftRest() const {
    return {windowSize.width / 2 - windowSize.width - 2, windowSize.height / 2};
}
frost::Vec2 LobbyADLayer::farLeft() const {
    return {windowSize.width / 2 - 2 * windowSize.width, windowSize.height / 2};
}

LobbyBanner* LobbyADLayer::getBanner(int index) const {
    if (index < 0 || index >= BANNER_COUNT) return nullptr;
    return banners[static_cast<size_t>(index)];
}

frost::Node* LobbyADLayer::getRestingCopy() const { return window ? window->childByTag(RESTING_COPY_TAG) : nullptr; }

void LobbyADLayer::update(float dt) {
    BaseLayer::update(dt);
    countdown -= dt;
    if (countdown > 0) return;
    // The countdown restarts from the full period and drops any overshoot, so one long frame
    // causes one slide, not several.
    countdown = SLIDE_PERIOD;
    slide();
}

void LobbyADLayer::place(int banner, const frost::Vec2& at) {
    if (LobbyBanner* picture = getBanner(banner)) {
        // A slide still running would overwrite the new position on its next step, so it is
        // stopped first.
        picture->stopActionWithTag(SLIDE_ACTION_TAG);
        picture->setPosition(at);
    }
}

void LobbyADLayer::moveTo(int banner, const frost::Vec2& to) {
    LobbyBanner* picture = getBanner(banner);
    if (!picture) return;
    nsKWEngine::QuickAction move;
    move.moveTo(SLIDE_SECONDS, to);
    frost::Action* action = picture->runAction(move.action);
    // The tag is what lets place() find and stop this move.
    if (action) action->setTag(SLIDE_ACTION_TAG);
}

// State 0 brings in banner 1, state 1 banner 2, and the last state banner 0 again. A banner that
// has left on the left is put back at the right rest before its next entry; both places lie
// outside the window, so the jump is not seen.
void LobbyADLayer::slide() {
    switch (slideState) {
        case 0:
            place(0, centre());
            place(1, rightRest());
            place(2, rightRest());
            moveTo(0, leftRest());
            moveTo(1, centre());
            slideState = 1;
            break;
        case 1:
            place(0, leftRest());
            place(1, centre());
            place(2, rightRest());
            moveTo(0, farLeft());
            moveTo(1, leftRest());
            moveTo(2, centre());
            slideState = 2;
            break;
        default:
            place(0, rightRest());
            place(1, leftRest());
            place(2, centre());
            moveTo(0, centre());
            moveTo(1, farLeft());
            moveTo(2, leftRest());
            slideState = 0;
            break;
    }
}

// An index outside the array, such as the copy's -1, gives an empty string instead of reading past
// the end.
const char* LobbyADLayer::adAddress(int type) {
    if (type < 0 || type >= BANNER_COUNT) return "";
    return AD_ADDRESSES[type];
}

// Returns false when there is no usable address or no application; otherwise the result is
// whatever openUrl() reports.
bool LobbyADLayer::onClickAd(int type) {
    const std::string address = adAddress(type);
    if (address.empty()) return false;
    // Only web addresses leave the game from here.
    if (!isWebAddress(address)) {
        logger()->w(TAG, "banner %d has no web address; not opened", type);
        return false;
    }
    frost::Application* application = frost::Application::instance();
    if (!application) {
        logger()->w(TAG, "no application to open %s", address.c_str());
        return false;
    }
    logger()->i(TAG, "banner %d opens %s", type, address.c_str());
    return application->openUrl(address);
}
