/*
 * Moves advertising reports from the thread that raises them to the main thread and fans them out
 * to the registered listeners. Each dispatch call packs its arguments into a closure, handOver
 * queues it, and the matching deliver method runs later. A delivery first goes through watch,
 * which updates the on-screen flags and calls the watcher, and then walks a snapshot of the
 * listeners of that kind. Failed and closed reports finally prune that snapshot from the registry.
 */
#include "platform/AdsEventDispatcher.h"

#include <utility>

#include "frost/core/Node.h"
#include "frost/core/Scheduler.h"
#include "frost/core/SceneRunner.h"

// The token holds this object's address. Queued closures keep only weak copies, so they expire
// together with the dispatcher.
AdsEventDispatcher::AdsEventDispatcher() : self(std::make_shared<AdsEventDispatcher*>(this)) {}

// The queued deliveries see the token expire and do nothing.
AdsEventDispatcher::~AdsEventDispatcher() = default;

void AdsEventDispatcher::addListener(AdListener* listener) {
    if (!listener || listeners.contains(listener)) return;
    listeners.push(listener);
}

void AdsEventDispatcher::addListener(AdType type, AdListener* listener) {
    if (!listener) return;
    // Set even when the listener is already registered, so registering it again for another kind
    // moves it there without adding a second entry.
    listener->setType(type);
    addListener(listener);
}

void AdsEventDispatcher::removeListener(AdListener* listener) {
    if (!listener) return;
    listeners.erase(listener);
}

void AdsEventDispatcher::removeListener(frost::Node* target) {
    if (!target) return;
    // Matches are collected first, because erasing from the registry while looping over it would
    // upset the iteration. Listeners marked forever go too, since their node is what is being
    // dropped.
    frost::RefVector<AdListener*> owned;
    for (AdListener* listener : listeners)
        if (listener->getTarget() == target) owned.push(listener);
    removeListeners(owned, false);
}

// The list passed in must not be the registry itself, which shrinks during this loop.
void AdsEventDispatcher::removeListeners(const frost::RefVector<AdListener*>& doomed, bool keepForever) {
    for (AdListener* listener : doomed) {
        if (keepForever && listener->isForever()) continue;
        removeListener(listener);
    }
}

frost::RefVector<AdListener*> AdsEventDispatcher::listenersOf(AdType type) const {
    frost::RefVector<AdListener*> selected;
    for (AdListener* listener : listeners)
        if (listener->getType() == type) selected.push(listener);
    return selected;
}

template <typename Deliver>
void AdsEventDispatcher::handOver(Deliver deliver) {
    std::weak_ptr<AdsEventDispatcher*> token = self;
    frost::SceneRunner::instance()->scheduler()->runOnMainThread([token, deliver = std::move(deliver)] {
        // No strong reference is held across the delivery: a callback that
        // destroys the dispatcher must see the token expire.
        AdsEventDispatcher* dispatcher = nullptr;
        if (std::shared_ptr<AdsEventDispatcher*> alive = token.lock()) dispatcher = *alive;
        if (!dispatcher) return;
        deliver(dispatcher);
    });
}

void AdsEventDispatcher::dispatchLoadedEvent(AdType type) {
    handOver([type](AdsEventDispatcher* d) { d->deliverLoaded(type); });
}

void AdsEventDispatcher::dispatchFailedToLoadEvent(AdType type, int errorCode) {
    handOver([type, errorCode](AdsEventDispatcher* d) { d->deliverFailedToLoad(type, errorCode); });
}

void AdsEventDispatcher::dispatchOpenedEvent(AdType type) {
    handOver([type](AdsEventDispatcher* d) { d->deliverOpened(type); });
}

void AdsEventDispatcher::dispatchClosedEvent(AdType type) {
    handOver([type](AdsEventDispatcher* d) { d->deliverClosed(type); });
}

void AdsEventDispatcher::dispatchRewardedEvent(std::string rewardType, int amount) {
    // The string is moved into the closure, which owns it until the delivery has run.
    handOver([rewardType = std::move(rewardType), amount](AdsEventDispatcher* d) {
        d->deliverRewarded(rewardType, amount);
    });
}

// ---- delivery, on the main thread ----
// A callback may destroy the dispatcher itself (a screen that tears the
// manager down); the snapshot keeps the listeners alive, but after that the
// dispatcher must not be touched, hence the token checks.

bool AdsEventDispatcher::isOnScreen(AdType type) const {
    // A negative value turns into a huge index, so the single upper bound rejects both ends and
    // such a kind counts as not on screen.
    const auto index = static_cast<size_t>(type);
    return index < onScreen.size() && onScreen[index];
}

// The flag changes before the watcher runs, so a watcher that calls isOnScreen sees the new state.
// Loaded, failed and rewarded reports leave the flag as it was.
void AdsEventDispatcher::watch(AdReport report, AdType type, int errorCode) {
    const auto index = static_cast<size_t>(type);
    if (index < onScreen.size() && report == AdReport::Opened) onScreen[index] = true;
    if (index < onScreen.size() && report == AdReport::Closed) onScreen[index] = false;
    if (watcher) watcher(report, type, errorCode);
}

void AdsEventDispatcher::deliverLoaded(AdType type) {
    watch(AdReport::Loaded, type);
    // Taken after watch, so a listener the watcher adds still hears this report, while one added
    // by a listener's callback waits for the next.
    const frost::RefVector<AdListener*> selected = listenersOf(type);
    // From here on only the local snapshot is used, so no token check is needed even if a callback
    // destroys the dispatcher.
    for (AdListener* listener : selected)
        if (listener->onLoaded) listener->onLoaded();
}

void AdsEventDispatcher::deliverOpened(AdType type) {
    watch(AdReport::Opened, type);
    const frost::RefVector<AdListener*> selected = listenersOf(type);
    for (AdListener* listener : selected) {
        // A listener without an onOpened callback is not marked opened. For the others the flag
        // goes up first, so isOpened is already true inside the callback.
        if (!listener->onOpened) continue;
        listener->setOpened(true);
        listener->onOpened();
    }
}

void AdsEventDispatcher::deliverRewarded(const std::string& rewardType, int amount) {
    watch(AdReport::Rewarded, AD_TYPE_REWARDED_VIDEO);
    const frost::RefVector<AdListener*> selected = listenersOf(AD_TYPE_REWARDED_VIDEO);
    for (AdListener* listener : selected)
        if (listener->onRewarded) listener->onRewarded(rewardType, amount);
}

void AdsEventDispatcher::deliverFailedToLoad(AdType type, int errorCode) {
    // Taken before any callback can run, since the member cannot be read once the dispatcher is
    // gone.
    std::weak_ptr<AdsEventDispatcher*> token = self;
    watch(AdReport::FailedToLoad, type, errorCode);
    const frost::RefVector<AdListener*> selected = listenersOf(type);
    for (AdListener* listener : selected)
        if (listener->onFailedToLoad) listener->onFailedToLoad(errorCode);
    if (token.expired()) return;
    // While one plays, a failed load is the next one's: the listeners of the
    // one on screen stay for its closed report (a rewarded video's reward
    // must still find its listener).
    if (isOnScreen(type)) return;
    // Only the snapshot is pruned: a different listener that a callback registered for a retry
    // stays, but one that adds itself again is still removed, as it was never out of the registry.
    removeListeners(selected, true);
}

void AdsEventDispatcher::deliverClosed(AdType type) {
    std::weak_ptr<AdsEventDispatcher*> token = self;
    watch(AdReport::Closed, type);
    const frost::RefVector<AdListener*> selected = listenersOf(type);
    for (AdListener* listener : selected) {
        // Cleared whether or not there is an onClosed callback.
        listener->setOpened(false);
        if (listener->onClosed) listener->onClosed();
    }
    if (token.expired()) return;
    // No on-screen check is needed as for a failed load, because watch has just cleared the flag
    // for this kind.
    removeListeners(selected, true);
}
