/*
 * Keeps reference-counted registrations in a multimap keyed by event name and delivers events to
 * them synchronously. Registrations leave the table before their references are dropped, and a
 * delivery walks its own retained list, so handlers may add or remove listeners while it runs.
 */
#include "engine/KWEventDispatcher.h"

#include <vector>

namespace nsKWEngine {

KWEventDispatcher::~KWEventDispatcher() {
    // The table is emptied before any release, so code run by a release finds no entry that is
    // about to go.
    auto doomed = std::move(listeners);
    listeners.clear();
    for (auto& entry : doomed) entry.second->release();
}

void KWEventDispatcher::addEventListener(const std::string& name, frost::Object* target, KWEventHandler handler) {
    if (!target || !handler) return;
    const auto range = listeners.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->target == target && it->second->handler == handler) return;
    // Inserting at the end of the name's range keeps registration order.
    listeners.emplace_hint(range.second, name, new KWEventListener(target, handler));
}

void KWEventDispatcher::dispatchEvent(KWEvent* event) {
    if (!event) return;
    // Each retain pairs with the release after that listener's call, so a registration removed by
    // an earlier handler is still a valid object when its turn comes.
    std::vector<KWEventListener*> snapshot;
    const auto range = listeners.equal_range(event->name);
    for (auto it = range.first; it != range.second; ++it) {
        it->second->retain();
        snapshot.push_back(it->second);
    }
    // Set before the first call so that handlers can use getDispatcher().
    event->dispatcher = this;
    for (KWEventListener* listener : snapshot) {
        listener->call(event);
        listener->release();
    }
    // Released rather than deleted: a listener that retained the event keeps it.
    event->release();
}

template <typename Matches>
void KWEventDispatcher::removeWhere(Matches matches) {
    // Collected first, released after: a listener's release must not run
    // while the table is being walked.
    std::vector<KWEventListener*> removed;
    for (auto it = listeners.begin(); it != listeners.end();) {
        if (matches(it->first, *it->second)) {
            removed.push_back(it->second);
            // erase returns the following entry, which keeps the walk valid after the current node
            // is gone.
            it = listeners.erase(it);
        } else {
            ++it;
        }
    }
    for (KWEventListener* listener : removed) listener->release();
}

void KWEventDispatcher::removeEventListener(const std::string& name) {
    const auto range = listeners.equal_range(name);
    std::vector<KWEventListener*> removed;
    for (auto it = range.first; it != range.second; ++it) removed.push_back(it->second);
    // Erasing discards only the stored pointers, not the references they stand for, so they are
    // copied out first and released below.
    listeners.erase(range.first, range.second);
    for (KWEventListener* listener : removed) listener->release();
}

// The table is keyed by name, so finding a target means walking every entry.
void KWEventDispatcher::removeEventListener(frost::Object* target) {
    removeWhere([target](const std::string&, const KWEventListener& l) { return l.target == target; });
}

// One target may have several handlers under the name; all of them are removed.
void KWEventDispatcher::removeEventListener(const std::string& name, frost::Object* target) {
    const auto range = listeners.equal_range(name);
    std::vector<KWEventListener*> removed;
    // Erasing from a multimap invalidates only iterators to the erased entry, so range.second
    // remains a usable end.
    for (auto it = range.first; it != range.second;) {
        if (it->second->target == target) {
            removed.push_back(it->second);
            it = listeners.erase(it);
        } else {
            ++it;
        }
    }
    for (KWEventListener* listener : removed) listener->release();
}

bool KWEventDispatcher::hasEventListener(const std::string& name) const { return listeners.count(name) > 0; }

}  // namespace nsKWEngine
