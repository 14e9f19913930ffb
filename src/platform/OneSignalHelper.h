#pragma once
// The library's side of the host's push-notification service: starts it
// once at launch (HostServices::push(): JNI on Android, the desktop host
// elsewhere) and owns the dispatcher its reports go to.
//
// The host reports on its own threads (PushNatives.cpp); report() hands
// each one to the main thread, where it reaches the dispatcher of the
// helper alive then (none: dropped). Everything else is main thread only.
#include <functional>
#include <memory>

#include "platform/OneSignalEventDispatcher.h"

class OneSignalHelper {
public:
    static OneSignalHelper* getInstance();
    // The instance when there is one; never creates it.
    static OneSignalHelper* existingInstance();
    static void destroyInstance();

    // Starts the service: subscribes the device, asks for its ids and lets
    // notifications that arrive while the game is in front show as alerts.
    // Only the first call talks to the host.
    void init();
    bool isInitialised() const { return initialised; }

    // Exists from the helper's creation, so listeners can register before
    // init (owned).
    OneSignalEventDispatcher* getEventDispatcher() const { return dispatcher.get(); }

    // Any thread: runs `deliver` with the dispatcher on the main thread in
    // the next scheduler pass, in the order reported.
    static void report(std::function<void(OneSignalEventDispatcher*)> deliver);

private:
    OneSignalHelper();
    ~OneSignalHelper();
    OneSignalHelper(const OneSignalHelper&) = delete;
    OneSignalHelper& operator=(const OneSignalHelper&) = delete;

    std::unique_ptr<OneSignalEventDispatcher> dispatcher;
    bool initialised = false;
};
