/*
 * Supplies the common frame of popup windows: a container holding border, pattern, title, message
 * and buttons, and one shared way of closing. The builders read the container's size when called,
 * so it must be set before them; a later change does not move what is already placed. Buttons,
 * close X and back key all end in closeWindow, which sets the closing flag, silences touches and
 * leaves the removal to LayerManager. That flag also makes later button releases and close
 * requests do nothing until the window is entered again.
 */
#include "ui/BaseWindowLayer.h"

#include <array>

#include "engine/Logger.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/SceneRunner.h"
#include "frost/render/ClippingNode.h"
#include "frost/render/DrawNode.h"
#include "frost/render/NineSliceSprite.h"
#include "frost/render/Sprite.h"
#include "frost/text/Label.h"
#include "shell/LayerManager.h"
#include "ui/FLNodeUtils.h"
#include "ui/KWButton.h"
#include "ui/NodeUtils.h"

namespace {
constexpr const char* TAG = "BaseWindowLayer";

constexpr const char* BORDER = "u_img_border.png";
constexpr const char* BORDER_OUTLINE = "u_img_border_outline.png";
constexpr frost::Rect BORDER_INSETS{33, 33, 3, 3};
constexpr const char* BORDER2_OUTLINE = "u_chaselect_img_outline.png";
constexpr frost::Rect BORDER2_OUTLINE_INSETS{13, 13, 3, 3};
constexpr const char* BORDER2_PANEL = "u_ready_img_bg.png";
constexpr frost::Rect BORDER2_PANEL_INSETS{1, 1, 336, 268};
constexpr const char* PATTERN = "u_result_img_pattern.png";
constexpr const char* BLUE_LINE = "u_result_img_blueline.png";
constexpr frost::Rect BLUE_LINE_INSETS{0, 0, 2, 4};
constexpr const char* GRAY_LINE = "u_img_grayline.png";
constexpr frost::Rect GRAY_LINE_INSETS{16, 0, 340, 14};

// The shadow falls 3 points right and 3 points down of the panel.
constexpr frost::Vec2 SHADOW_OFFSET{3, -3};
// The panel sits 2 points inside the outline on every side.
constexpr float PANEL_INSET = 4;
// The band's lower corners are cut off so it follows the frame's rounding.
constexpr float BAND_CUT = 26;

constexpr float TITLE_FONT_SIZE = 40;
constexpr float MESSAGE_FONT_SIZE = 28;
constexpr int CENTRE = 1;
constexpr frost::Rgba8 BLACK_TEXT{0, 0, 0, 255};

struct ButtonPictures {
    const char* normal;
    const char* selected;
    const char* disabled;
};
// Indexed by the button type, just like the handler table in createButton. Both must keep the
// order yes, no, ok, close X, or a button would show one picture and run another's event.
constexpr std::array<ButtonPictures, 4> BUTTON_PICTURES{{
    {"u_btn_yes_normal.png", "u_btn_yes_selected.png", "u_btn_yes_disalble.png"},
    {"u_btn_no_normal.png", "u_btn_no_selected.png", "u_btn_no_disalble.png"},
    {"u_btn_ok_normal.png", "u_btn_ok_selected.png", "u_btn_ok_disalble.png"},
    {"u_btn_x_normal.png", "u_btn_x_selected.png", "u_btn_x_disalble.png"},
}};

nsKWEngine::Logger* logger() { return nsKWEngine::Logger::getInstance(); }

// Its buttons, lists and the window itself hear no more touches.
void stopTouches(frost::Node* node) {
    // The null check covers the first call; after that the walk goes through the whole subtree.
    // Nodes added below the window later are not reached.
    if (!node) return;
    frost::SceneRunner::instance()->eventDispatcher()->pauseListenersForNode(node);
    for (frost::Node* child : node->children()) stopTouches(child);
}
}  // namespace

BaseWindowLayer* BaseWindowLayer::create() {
    auto* window = new BaseWindowLayer();
    if (window->init()) return frost::autoreleased(window);
    delete window;
    return nullptr;
}

bool BaseWindowLayer::init() {
    if (!BaseLayer::init()) return false;
    container = frost::Node::create();
    // A centred anchor makes the show and close effects scale the container about its middle
    // rather than a corner.
    container->setAnchor({0.5f, 0.5f});
    addChild(container);
    return true;
}

void BaseWindowLayer::onEnter() {
    BaseLayer::onEnter();
    // The flag is set on closing and cleared nowhere else, so a window put on screen again can
    // take touches and close once more.
    closing = false;
    // The layer's own listener swallows; our touch-began decides by visibility.
    addInPutEventListener();
}

void BaseWindowLayer::onExit() { BaseLayer::onExit(); }

void BaseWindowLayer::updateLayer(float /*dt*/) {}

void BaseWindowLayer::backButtonEvent() { closeWindow(); }

bool BaseWindowLayer::onTouchBegan(frost::Touch* /*touch*/, frost::Event* /*event*/) {
    // A window on its way out (its close effect still shrinking it) leaves
    // the touches to what lies under it or to the window opened over it.
    if (closing) return false;
    // Claiming the touch keeps it from what lies below. When the window or a parent is hidden the
    // answer is false, and the touch passes on.
    return FLNodeUtils::hasVisibleParents(this);
}

// The order of these calls doesn't decide what covers what, because each piece is added with its
// tag as its z-order. A window wanting the other border style calls createBorder2 itself, as this
// uses createBorder.
void BaseWindowLayer::createWindow() {
    createBorder();
    createPattern();
    createTitleLine();
    createTitleLabel("");
    createCloseXButton();
    createMessageLabal("");
}

frost::Node* BaseWindowLayer::addNineSlice(const char* frame, const frost::Rect& capInsets, const frost::Size& size,
                                           const frost::Vec2& position, int z) {
    if (!container) return nullptr;
    frost::SpriteFrame* picture = NodeUtils::initSpriteFrameWithName(frame);
    // A missing picture costs only this one piece: it is logged with its number, null is returned,
    // and the callers go on with the rest of the frame. Code that wants to change the piece must
    // check the result first, as the shadows do.
    frost::NineSliceSprite* slice =
        picture ? frost::NineSliceSprite::createWithSpriteFrame(picture, capInsets) : nullptr;
    if (!slice) {
        logger()->w(TAG, "frame element %d left out: no picture \"%s\"", z, frame);
        return nullptr;
    }
    slice->setContentSize(size);
    slice->setPosition(position);
    // The same number serves as z-order and tag, so a window can find a piece by tag, and changing
    // a tag value also changes the stacking.
    container->addChild(slice, z, z);
    return slice;
}

void BaseWindowLayer::createBorder() {
    if (!container) return;
    // For a 400 by 300 container the centre is (200, 150): the shadow is 400 by 300 at (203, 147),
    // the panel 396 by 296 at the centre, and the outline full size over the same point.
    const frost::Size size = container->contentSize();
    const frost::Vec2 centre = getHalfContanerSizeToPoint();
    const frost::Size panel{size.width - PANEL_INSET, size.height - PANEL_INSET};
    if (frost::Node* shadow = addNineSlice(BORDER, BORDER_INSETS, size, centre + SHADOW_OFFSET, ShadowTag))
        shadow->setColor(frost::Rgb8::BLACK);
    addNineSlice(BORDER, BORDER_INSETS, panel, centre, PanelTag);
    addNineSlice(BORDER_OUTLINE, BORDER_INSETS, size, centre, OutlineTag);
}

void BaseWindowLayer::createBorder2() {
    if (!container) return;
    const frost::Size size = container->contentSize();
    const frost::Vec2 centre = getHalfContanerSizeToPoint();
    const frost::Size panel{size.width - PANEL_INSET, size.height - PANEL_INSET};
    // The shadow here is made from the outline picture, not the panel's, so it takes the outline's
    // shape when tinted black.
    if (frost::Node* shadow =
            addNineSlice(BORDER2_OUTLINE, BORDER2_OUTLINE_INSETS, size, centre + SHADOW_OFFSET, ShadowTag))
        shadow->setColor(frost::Rgb8::BLACK);
    addNineSlice(BORDER2_PANEL, BORDER2_PANEL_INSETS, panel, centre, PanelTag);
    addNineSlice(BORDER2_OUTLINE, BORDER2_OUTLINE_INSETS, size, centre, OutlineTag);
}

void BaseWindowLayer::createPattern() {
    if (!container) return;
    const float width = container->contentSize().width;
    const frost::Vec2 centre = getHalfContanerSizeToPoint();
    // One point is left free on each side: a container 400 wide gets a band of 398, reaching from
    // 1 to 399.
    const float bandWidth = width - 2;

    // A band with cut lower corners; the pattern shows only inside it.
    frost::DrawNode* stencil = frost::DrawNode::create();
    // Given in the band's own coordinates, starting at the lower left and going round. With a band
    // 398 wide the points are (26, 0), (372, 0), (396, 26), then the two upper corners at x 398
    // and 0, and last (0, 28).
    const std::array<frost::Vec2, 6> corners{{
        {BAND_CUT, 0},
        {bandWidth - BAND_CUT, 0},
        {bandWidth - 2, BAND_CUT},
        {bandWidth, PATTERN_HEIGHT},
        {0, PATTERN_HEIGHT},
        {0, BAND_CUT + 2},
    }};
    const frost::RgbaF white{1, 1, 1, 1};
    // Only the area covered by the stencil counts for the clipping; its white is not shown.
    stencil->drawPolygon(corners.data(), static_cast<int>(corners.size()), white, 2, white);

    frost::ClippingNode* band = frost::ClippingNode::create(stencil);
    band->setContentSize({bandWidth, PATTERN_HEIGHT});
    band->setAnchor({0.5f, 0.5f});
    band->setPosition(centre.x, 49);
    // Added before the picture is looked up, so without the picture an empty band remains and the
    // blue line below is still drawn.
    container->addChild(band, PatternTag, PatternTag);

    frost::SpriteFrame* picture = NodeUtils::initSpriteFrameWithName(PATTERN);
    if (frost::Sprite* pattern = picture ? frost::Sprite::createFromFrame(picture) : nullptr) {
        pattern->setAnchor({0.5f, 0.5f});
        pattern->setPosition(bandWidth / 2, PATTERN_HEIGHT / 2);
        band->addChild(pattern);
    } else {
        logger()->w(TAG, "pattern band left empty: no picture \"%s\"", PATTERN);
    }

    // Four points high and centred on 96, the line covers 94 to 98 above the container's lower
    // edge, whatever the window's height. In a container 400 wide it is 394 long.
    addNineSlice(BLUE_LINE, BLUE_LINE_INSETS, {width - 6, 4}, {centre.x, 96}, BlueLineTag);
}

void BaseWindowLayer::createTitleLine() {
    if (!container) return;
    const frost::Size size = container->contentSize();
    // Measured from the top, so the line keeps its distance to the title in windows of any height.
    // At 400 by 300 it is 320 wide and centred on (200, 219).
    addNineSlice(GRAY_LINE, GRAY_LINE_INSETS, {size.width - 80, 14}, {size.width / 2, size.height - 81},
                 TitleLineTag);
}

void BaseWindowLayer::createTitleLabel(const std::string& /*text*/) {
    if (!container) return;
    frost::Label* title = NodeUtils::createTTFLabel("", TITLE_FONT_SIZE, CENTRE, CENTRE, 0);
    if (!title) return;
    // Every window writes its own title over this placeholder.
    title->setText("Title");
    title->setTextColor(BLACK_TEXT);
    const frost::Size size = container->contentSize();
    // At a height of 300 the title is centred on 256, which is 37 points above the gray line.
    title->setPosition(size.width / 2, size.height - 44);
    container->addChild(title, TitleLabelTag, TitleLabelTag);
}

void BaseWindowLayer::createMessageLabal(const std::string& text) {
    if (!container) return;
    frost::Label* message = NodeUtils::createTTFLabel("", MESSAGE_FONT_SIZE, CENTRE, CENTRE, 0);
    if (!message) return;
    message->setText(text);
    message->setTextColor(BLACK_TEXT);
    message->setColor(frost::Rgb8::BLACK);
    const frost::Vec2 centre = getHalfContanerSizeToPoint();
    // Raised above the middle, leaving more room below for buttons: in a window 300 high the text
    // is centred on 188.
    message->setPosition(centre.x, centre.y + 38);
    container->addChild(message, MessageLabelTag, MessageLabelTag);
}

void BaseWindowLayer::createCloseXButton() {
    if (!container) return;
    KWButton* button = createButton(MessageButtonCloseX);
    if (!button) return;
    const frost::Size size = container->contentSize();
    const frost::Size buttonSize = button->contentSize();
    // Half the button's size is taken off because its position is its centre. Its right and top
    // edges then stay CLOSE_X_MARGIN inside the container, whatever the size of the picture.
    button->setPosition(size.width - CLOSE_X_MARGIN - buttonSize.width / 2,
                        size.height - CLOSE_X_MARGIN - buttonSize.height / 2);
    container->addChild(button, CloseXButtonTag, CloseXButtonTag);
}

// Children are placed from the container's lower left corner, so half its size is its middle. This
// is not the container's own position on the screen.
frost::Vec2 BaseWindowLayer::getHalfContanerSizeToPoint() {
    if (!container) return frost::Vec2::ZERO;
    const frost::Size& size = container->contentSize();
    return {size.width / 2, size.height / 2};
}

KWButton* BaseWindowLayer::createButton(enMessageButtonType type) {
    // The type indexes two tables of four below, so a value outside the range must be turned away
    // here.
    if (type < MessageButtonYes || type > MessageButtonCloseX) return nullptr;
    const ButtonPictures& pictures = BUTTON_PICTURES[static_cast<size_t>(type)];
    KWButton* button =
        KWButton::create(pictures.normal, pictures.selected, pictures.disabled, frost::ui::ImageSource::FRAME);
    if (!button) {
        logger()->w(TAG, "no button of type %d: its pictures are missing", static_cast<int>(type));
        return nullptr;
    }
    using Handler = void (BaseWindowLayer::*)(frost::Object*, frost::ui::TouchEventType);
    static constexpr std::array<Handler, 4> handlers{
        &BaseWindowLayer::yesButtonTouchEvent,
        &BaseWindowLayer::noButtonTouchEvent,
        &BaseWindowLayer::okButtonTouchEvent,
        &BaseWindowLayer::closeButtonTouchEvent,
    };
    const Handler handler = handlers[static_cast<size_t>(type)];
    // The button keeps a plain pointer to this window, so it must not outlive it. createButton
    // does not add the button anywhere; the caller places it and puts it in the tree.
    button->setTouchHandler(
        [this, handler](frost::Object* sender, frost::ui::TouchEventType phase) { (this->*handler)(sender, phase); });
    if (type != MessageButtonCloseX) button->createNomalShadow();
    return button;
}

void BaseWindowLayer::yesButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    // Only a completed press counts, and only while the window is open. The event runs before the
    // close so that it still finds the window open; if it calls closeWindow itself, the call that
    // follows returns at once.
    if (type != frost::ui::TouchEventType::ENDED || closing) return;
    yesEvent();
    closeWindow();
}

void BaseWindowLayer::noButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED || closing) return;
    // With closing tested first, a release that arrives during the close effect can't run the
    // event a second time.
    noEvent();
    closeWindow();
}

void BaseWindowLayer::okButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED || closing) return;
    okEvent();
    closeWindow();
}

void BaseWindowLayer::closeButtonTouchEvent(frost::Object* /*sender*/, frost::ui::TouchEventType type) {
    if (type != frost::ui::TouchEventType::ENDED || closing) return;
    // Only the X button reports this event. The back key goes straight to closeWindow, so work
    // placed in closeXEvent does not happen on that way out.
    closeXEvent();
    closeWindow();
}

void BaseWindowLayer::closeWindow() {
    // A second close (a button and the back key within the close effect)
    // would queue a second removal of the same window.
    if (closing) return;
    // Set before anything else, so a call coming back here during the steps below ends at the
    // check above.
    closing = true;
    // The window may remain in the tree for the length of the close effect, and until then its
    // buttons could still be pressed.
    stopTouches(this);
    // The removal runs from an action and not inside this call, so a button handler that led here
    // can still return through a living window.
    LayerManager::getInstance()->removeWindowLayer(this);
}
