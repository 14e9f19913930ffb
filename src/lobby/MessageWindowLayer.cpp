/*
 * Builds a message box from the description handed to setData(), which the window then owns: the
 * text or title is laid out first, the buttons last. For the text kind the text decides the size
 * of the box, for the others the description's rectangle does. Yes and ok end in runCallbacks(),
 * which takes the actions from the same description. setData() has to come before the window is
 * shown, because onEnter() closes a window that has no description.
 */
#include "lobby/MessageWindowLayer.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Logger.h"
#include "frost/text/Label.h"
#include "ui/KWButton.h"

namespace {
constexpr const char* TAG = "MessageWindowLayer";
}

MessageWindowLayer* MessageWindowLayer::create() {
    auto* window = new MessageWindowLayer();
    if (window->init()) return frost::autoreleased(window);
    delete window;
    return nullptr;
}

MessageWindowLayer::~MessageWindowLayer() {
    delete boxData;
    boxData = nullptr;
}

void MessageWindowLayer::setData(void* data) {
    if (!data) return;
    auto* box = static_cast<stMessageBoxData*>(data);
    // The same description handed in again must stop here; the delete below would otherwise free
    // the object that is about to be laid out.
    if (box == boxData) return;
    // A second description replaces the first, pieces and all.
    if (boxData) container->removeAllChildren(true);
    delete boxData;
    boxData = box;

    placeContainer(boxData->rect.size);
    // updateUI() settles the final size from the label, so the label comes first and the border
    // and pattern are created after it. The other kinds keep the rectangle's size set just above.
    if (boxData->kind == stMessageBoxData::KIND_TEXT) {
        createMessageLabal(boxData->message);
        updateUI();
        createBorder();
        createPattern();
    } else {
        createBorder();
        createPattern();
        createTitleLine();
        createTitleLabel(boxData->title);
    }
    createButtons();
}

void MessageWindowLayer::onEnter() {
    BaseWindowLayer::onEnter();
    // An empty window would swallow every touch with nothing to press.
    if (!boxData) {
        nsKWEngine::Logger::getInstance()->w(TAG, "shown without a message: closing");
        closeWindow();
    }
}

void MessageWindowLayer::placeContainer(const frost::Size& size) {
    container->setContentSize(size);
    if (boxData) container->setPosition(boxData->rect.midX(), boxData->rect.midY());
}

void MessageWindowLayer::createMessageLabal(const std::string& text) {
    BaseWindowLayer::createMessageLabal(text);
    auto* label = dynamic_cast<frost::Label*>(container->childByTag(MessageLabelTag));
    if (!label) return;
    // Every line centred, as the box is.
    label->setAlignment(frost::TextHAlignment::CENTER);
    if (label->contentSize().width > MAX_TEXT_WIDTH) label->setDimensions({MAX_TEXT_WIDTH, 0});
}

void MessageWindowLayer::updateUI() {
    frost::Node* label = container->childByTag(MessageLabelTag);
    if (!label) return;
    const frost::Size text = label->contentSize();
    // A text of 500 x 60 gives 540 wide and 218 high, and the height is then raised to 260.
    placeContainer({std::max(text.width + TEXT_MARGIN.width, MIN_WIDTH),
                    std::max(text.height + TEXT_MARGIN.height, MIN_HEIGHT)});
    const frost::Vec2 centre = getHalfContanerSizeToPoint();
    label->setPosition(centre.x, centre.y + TEXT_RISE);
}

void MessageWindowLayer::createButtons() {
    if (!boxData) return;
    const int count = static_cast<int>(boxData->buttons.size());
    if (count == 0) {
        // Nothing to press would leave the player only the back key.
        createCloseXButton();
        return;
    }
    const float middle = container->contentSize().width / 2;
    // Three buttons in a box 700 wide: 350 - (270 - 90) = 170, so they stand at 170, 350 and 530.
    const float first = middle - (BUTTON_SPACING / 2 * count - BUTTON_SPACING / 2);
    for (int i = 0; i < count; ++i) {
        const stMessageButton* description = boxData->buttons[static_cast<size_t>(i)];
        KWButton* button = description ? createButton(description->type) : nullptr;
        // A button that cannot be made leaves its place in the row empty; the others keep their
        // positions and tags.
        if (!button) continue;
        button->setPosition(first + BUTTON_SPACING * static_cast<float>(i), BUTTON_Y);
        container->addChild(button, BUTTON_TAG_BASE + i, BUTTON_TAG_BASE + i);
    }
}

void MessageWindowLayer::yesEvent() { runCallbacks(MessageButtonYes); }

void MessageWindowLayer::okEvent() { runCallbacks(MessageButtonOk); }

void MessageWindowLayer::runCallbacks(enMessageButtonType type) {
    if (!boxData) return;
    // An action may open a window or change the scene; the box and this
    // window stay alive until the frame is over.
    retain();
    autorelease();
    // The actions are copied out before the first one runs, because an action that reaches
    // setData() would delete the button list being walked.
    std::vector<std::function<void()>> actions;
    for (const stMessageButton* button : boxData->buttons)
        if (button && button->type == type && button->callback) actions.push_back(button->callback);
    for (const auto& action : actions) action();
}
