#pragma once
// One party interested in one kind of advertisement: the callbacks it wants
// (any may be empty), the screen node that owns it (retained, so a screen
// can drop all of its listeners at once), whether it stays registered after
// a failed-to-load or closed report (forever), and whether its
// advertisement is on screen (opened).
//
// The ads manager's own listeners get their reports on the host's threads;
// only their opened flag changes there, which is why it is atomic.
// Listeners of screens are called on the main thread only.
#include <atomic>
#include <functional>
#include <string>

#include "frost/base/Object.h"
#include "platform/AdType.h"

namespace frost {
class Node;
}

class AdListener : public frost::Object {
public:
    static AdListener* create(AdType type);

    ~AdListener() override;
    virtual AdType getType() const { return type; }
    virtual void setType(AdType value) { type = value; }
    virtual frost::Node* getTarget() const { return target; }
    // Retains the new node and releases the old one.
    virtual void setTarget(frost::Node* node);
    virtual bool isForever() const { return forever; }
    virtual void setForever(bool value) { forever = value; }
    virtual bool isOpened() const { return opened.load(); }
    virtual void setOpened(bool value) { opened.store(value); }

    std::function<void()> onLoaded;
    std::function<void(int errorCode)> onFailedToLoad;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(std::string rewardType, int amount)> onRewarded;

protected:
    explicit AdListener(AdType type) : type(type) {}

private:
    AdType type;
    frost::Node* target = nullptr;  // retained
    bool forever = false;
    std::atomic<bool> opened{false};
};
