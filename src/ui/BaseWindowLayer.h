#pragma once
// The frame of every popup window.
//
// A window owns one centred content node, the container (anchor (0.5, 0.5));
// its content size is the window size (points) and every frame element and
// all window content are its children. Subclasses size and place the
// container, then call createWindow() or a selection of the building blocks,
// which add these children (z-order and tag are the same number):
//   0 drop shadow, 1 panel, 4 outline          createBorder / createBorder2
//   2 clipped pattern band, 3 blue line above  createPattern
//   5 title label                              createTitleLabel
//   6 gray title line                          createTitleLine
//   7 message label                            createMessageLabal
//   999 close button                           createCloseXButton
//
// While it is in the scene a visible window claims every touch that reaches
// it, so nothing under it gets one; its own buttons sit above it and come
// first. The buttons, the close button and the back key close the window
// through the layer manager, which applies the close effect when asked to.
#include <string>

#include "frost/base/Geometry.h"
#include "frost/core/Node.h"
#include "frost/ui/UiTypes.h"
#include "shell/BaseLayer.h"
#include "shell/WindowLayer.h"

class KWButton;

enum enMessageButtonType {
    MessageButtonYes = 0,
    MessageButtonNo = 1,
    MessageButtonOk = 2,
    MessageButtonCloseX = 3,
};

class BaseWindowLayer : public BaseLayer, public IWindowLayer {
public:
    // Tags (and z-orders) of the frame elements inside the container.
    enum enFrameTag {
        ShadowTag = 0,
        PanelTag = 1,
        PatternTag = 2,
        BlueLineTag = 3,
        OutlineTag = 4,
        TitleLabelTag = 5,
        TitleLineTag = 6,
        MessageLabelTag = 7,
        CloseXButtonTag = 999,
    };
    // Height of the patterned band at the bottom of the frame (points).
    static constexpr float PATTERN_HEIGHT = 94;
    // Gap between the close button and the container's top-right corner.
    static constexpr float CLOSE_X_MARGIN = 12;

    // A bare window with an empty container (windows of their own derive).
    static BaseWindowLayer* create();
    ~BaseWindowLayer() override = default;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Windows are driven by their own actions and buttons.
    void updateLayer(float dt) override;
    void backButtonEvent() override;
    // Claims the touch exactly while the window and all its ancestors are
    // visible.
    bool onTouchBegan(frost::Touch* touch, frost::Event* event) override;

    // IWindowLayer
    frost::Node* getContainer() const override { return container; }
    bool getCloseWithEffect() const override { return closeWithEffect; }
    void setCloseWithEffect(bool value) override { closeWithEffect = value; }

    // Border, pattern, title line, title label, close button and an empty
    // message label, in that order.
    virtual void createWindow();
    virtual void createBorder();
    virtual void createPattern();
    virtual void createTitleLine();
    // The label reads "Title"; the window sets its own text later.
    virtual void createTitleLabel(const std::string& text);
    virtual void createCloseXButton();
    virtual void createMessageLabal(const std::string& text);
    // The frame of the ready-style windows: a darker outline and a plain panel.
    virtual void createBorder2();
    // Half the container's size as a point; (0, 0) without a container.
    virtual frost::Vec2 getHalfContanerSizeToPoint();

    // Hooks run by the buttons before the window closes; nothing in the base.
    virtual void yesEvent() {}
    virtual void noEvent() {}
    virtual void okEvent() {}
    virtual void closeXEvent() {}
    // Leaves through the layer manager (with the close effect when set);
    // once per stay in the scene.
    virtual void closeWindow();
    bool isClosing() const { return closing; }

    // A yes, no, ok or close button wired to its handler, not yet placed;
    // null for an unknown type or when its pictures are missing.
    KWButton* createButton(enMessageButtonType type);

    void yesButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void noButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void okButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);
    void closeButtonTouchEvent(frost::Object* sender, frost::ui::TouchEventType type);

protected:
    BaseWindowLayer() = default;

    // Adds a nine-slice of sprite frame `frame` to the container at `z`
    // (also its tag); null, with a log line, when the frame is missing.
    frost::Node* addNineSlice(const char* frame, const frost::Rect& capInsets, const frost::Size& size,
                              const frost::Vec2& position, int z);
    frost::Node* container = nullptr;  // a child of the window
    bool closeWithEffect = false;
    // Set by the first closeWindow(): later closes and button presses are
    // ignored until the window enters a scene again.
    bool closing = false;
};
