#pragma once
// Window 11, the game's message box: a text and one to three buttons,
// described by an stMessageBoxData (ui/MessageBoxData.h, where
// openMessageBox() opens one).
//
// The box is as large as its text plus room for the buttons (40 points
// wider, 158 points higher), at least 360 x 260, centred on the middle of
// the description's rectangle. The buttons sit in a row 51 points above the
// bottom, 180 points apart, centred. Yes and ok run the actions of every
// button of their type, then the box closes; no and the back key only
// close it. The window owns the description from setData() on.
#include <string>

#include "ui/BaseWindowLayer.h"
#include "ui/MessageBoxData.h"

class MessageWindowLayer : public BaseWindowLayer {
public:
    static constexpr int BUTTON_TAG_BASE = 100;  // button i has tag 100 + i
    static constexpr float BUTTON_Y = 51;
    static constexpr float BUTTON_SPACING = 180;
    static constexpr float MIN_WIDTH = 360;
    static constexpr float MIN_HEIGHT = 260;
    static constexpr frost::Size TEXT_MARGIN{40, 158};
    // The text's middle sits this far above the box's middle.
    static constexpr float TEXT_RISE = 46;
    // Longer lines wrap, so the box always fits on the screen.
    static constexpr float MAX_TEXT_WIDTH = 660;

    static MessageWindowLayer* create();
    // Deletes the description and its buttons.
    ~MessageWindowLayer() override;

    // `data` is an stMessageBoxData*, taken over. Null leaves the window
    // empty; it then closes itself as soon as it is shown.
    void setData(void* data) override;
    void onEnter() override;

    void createMessageLabal(const std::string& text) override;
    // Sizes the box to its text and places the text.
    void updateUI();
    void createButtons();

    void yesEvent() override;
    void noEvent() override {}
    void okEvent() override;

    stMessageBoxData* getBoxData() const { return boxData; }

protected:
    MessageWindowLayer() = default;

private:
    void runCallbacks(enMessageButtonType type);
    void placeContainer(const frost::Size& size);

    stMessageBoxData* boxData = nullptr;  // owned
};
