#pragma once
// The description of one message box (a text and up to three buttons with
// their actions) and the one call that opens it as window 11.
//
// Opening a box:
//
//     auto box = std::make_unique<stMessageBoxData>(text);
//     box->addButton(MessageButtonNo);
//     box->addButton(MessageButtonYes, [this] { buyItem(); });
//     openMessageBox(std::move(box));
//
// The window takes the description over and deletes it (and its buttons)
// when it goes. Yes and ok buttons run their actions, in list order, then
// the box closes; a no or close button and the back key only close it. A
// box without buttons gets a close button, so it can always be dismissed.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frost/base/Geometry.h"
#include "ui/BaseWindowLayer.h"

namespace frost {
class Node;
}

class BaseLayer;

struct stMessageButton {
    stMessageButton() = default;
    explicit stMessageButton(enMessageButtonType type, std::function<void()> callback = {})
        : type(type), callback(std::move(callback)) {}

    enMessageButtonType type = MessageButtonOk;
    int value = 0;  // carried with the button, read by no window
    // Runs when a yes or ok button is pressed, before the box closes; may be
    // empty. It may open another window.
    std::function<void()> callback;
};

struct stMessageBoxData {
    // A box that shows its text; the only kind the game opens.
    static constexpr int KIND_TEXT = 3;
    // Every box of the game is centred on the middle of this rectangle
    // (design points).
    static constexpr frost::Rect STANDARD_RECT{153, 40, 472, 356};

    stMessageBoxData() = default;
    explicit stMessageBoxData(std::string message) : message(std::move(message)) {}
    ~stMessageBoxData();
    stMessageBoxData(const stMessageBoxData&) = delete;
    stMessageBoxData& operator=(const stMessageBoxData&) = delete;

    // Appends a button (left to right) owned by the box.
    stMessageButton* addButton(enMessageButtonType type, std::function<void()> callback = {});

    int kind = KIND_TEXT;
    std::string title;    // kind 3 shows no title
    std::string message;  // may hold line feeds
    frost::Rect rect = STANDARD_RECT;
    bool flag = false;  // not read
    std::vector<stMessageButton*> buttons;  // owned, left to right
};

// Opens the box as window 11 on `parent` (the running scene when null): it
// pops in over a gray veil across the visible screen and closes without
// the shrink effect. The box is the window's from then on. Null, with a
// log line, when no window could be opened (no scene, no window 11 in the
// layer table); the description is deleted then.
BaseLayer* openMessageBox(std::unique_ptr<stMessageBoxData> box, frost::Node* parent = nullptr);

// The common case: a text with the given buttons, left to right.
BaseLayer* openMessageBox(const std::string& message, std::vector<stMessageButton> buttons);
