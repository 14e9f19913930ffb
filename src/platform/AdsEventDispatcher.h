#pragma once
// Carries the host's advertising reports to the listeners screens register.
//
// The dispatch...Event calls may come from any thread: each copies its
// arguments and hands the delivery to the engine's main thread
// (Scheduler::runOnMainThread), where it runs once, in arrival order, in
// the next scheduler pass. A delivery still queued when the dispatcher is
// destroyed is dropped. Everything else is main thread only.
//
// Delivery takes the listeners of the report's kind, in registration order,
// into a retained snapshot first, so a callback may add or remove listeners
// (itself included) without disturbing the others. After a failed-to-load
// or closed report the listeners that got it are removed unless marked
// forever - except that a failed load while an advertisement of the kind is
// on screen (between its opened and closed reports) ends no registration:
// it is the next advertisement that failed, and the listeners of the one
// on screen wait for its own closed report.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frost/base/RefVector.h"
#include "platform/AdListener.h"

namespace frost {
class Node;
}

// What a delivery is about.
enum class AdReport { Loaded, FailedToLoad, Opened, Closed, Rewarded };

class AdsEventDispatcher {
public:
    // Called on the main thread at the start of every delivery, before any
    // listener (the manager follows its shows with it). errorCode is that of
    // a failed load, else 0.
    std::function<void(AdReport report, AdType type, int errorCode)> watcher;

    AdsEventDispatcher();
    ~AdsEventDispatcher();
    AdsEventDispatcher(const AdsEventDispatcher&) = delete;
    AdsEventDispatcher& operator=(const AdsEventDispatcher&) = delete;

    // Appends (retained) unless already present; null is ignored.
    void addListener(AdListener* listener);
    // Sets the listener's type first.
    void addListener(AdType type, AdListener* listener);
    // Removes (and releases) it when present.
    void removeListener(AdListener* listener);
    // Removes every listener whose target is the node.
    void removeListener(frost::Node* target);
    // Removes each of them, except those marked forever when keepForever.
    void removeListeners(const frost::RefVector<AdListener*>& listeners, bool keepForever);

    void dispatchLoadedEvent(AdType type);
    void dispatchFailedToLoadEvent(AdType type, int errorCode);
    void dispatchOpenedEvent(AdType type);
    void dispatchClosedEvent(AdType type);
    // Goes to the rewarded-video listeners.
    void dispatchRewardedEvent(std::string rewardType, int amount);

    const frost::RefVector<AdListener*>& getListeners() const { return listeners; }
    // Between the delivered opened and closed reports of the kind.
    bool isOnScreen(AdType type) const;

private:
    frost::RefVector<AdListener*> listenersOf(AdType type) const;
    // Runs `deliver(this)` on the main thread unless the dispatcher is gone by then.
    template <typename Deliver>
    void handOver(Deliver deliver);

    void deliverLoaded(AdType type);
    void deliverFailedToLoad(AdType type, int errorCode);
    void deliverOpened(AdType type);
    void deliverClosed(AdType type);
    void deliverRewarded(const std::string& rewardType, int amount);
    void watch(AdReport report, AdType type, int errorCode = 0);

    frost::RefVector<AdListener*> listeners;
    std::array<bool, AD_TYPE_REWARDED_VIDEO + 1> onScreen{};  // by AdType
    // Queued deliveries hold a weak view of it; it dies with the dispatcher.
    std::shared_ptr<AdsEventDispatcher*> self;
};
