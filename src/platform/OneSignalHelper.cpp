/*
 * Creates the helper on first request and turns host reports into deliveries on the main thread.
 * report() queues a closure with the scheduler; when it runs, the closure passes the dispatcher of
 * the current instance to the reporter's function.
 */
#include "platform/OneSignalHelper.h"

#include <utility>

#include "frost/core/Scheduler.h"
#include "frost/core/SceneRunner.h"
#include "platform/HostServices.h"

namespace {
OneSignalHelper* instance = nullptr;  // main thread only
}

OneSignalHelper::OneSignalHelper() : dispatcher(std::make_unique<OneSignalEventDispatcher>()) {}

OneSignalHelper::~OneSignalHelper() = default;

OneSignalHelper* OneSignalHelper::getInstance() {
    if (!instance) instance = new OneSignalHelper();
    return instance;
}

OneSignalHelper* OneSignalHelper::existingInstance() { return instance; }

// The pointer is cleared before the delete, so existingInstance() already answers null while the
// destructor runs. Without an instance this deletes null, which does nothing.
void OneSignalHelper::destroyInstance() {
    OneSignalHelper* doomed = instance;
    instance = nullptr;
    delete doomed;
}

void OneSignalHelper::init() {
    if (initialised) return;
    // Set before the host calls, so a nested init() returns at once.
    initialised = true;
    IHostPush* host = HostServices::push();
    host->init();
    host->setSubscription(true);
    host->idsAvailable();
    host->enableInAppAlertNotification(true);
}

void OneSignalHelper::report(std::function<void(OneSignalEventDispatcher*)> deliver) {
    frost::SceneRunner::instance()->scheduler()->runOnMainThread([deliver = std::move(deliver)] {
        // Looked up when it runs: a helper destroyed meanwhile gets nothing.
        OneSignalHelper* helper = existingInstance();
        if (helper) deliver(helper->getEventDispatcher());
    });
}
