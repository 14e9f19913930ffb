/*
 * Decides, on every call, which implementation of a host service the game talks to: an installed
 * one, else the JNI one when a Java VM is present, else the desktop one. The accessors share one
 * template and differ in their types and in the atomic pointer they read. The setters replace that
 * pointer, so a change shows at the next accessor call, while pointers already handed out stay as
 * they were.
 */
#include "platform/HostServices.h"

#include <atomic>

#include "frost/jni/JniHelper.h"
#include "platform/DesktopHost.h"
#include "platform/JniHost.h"

namespace {
std::atomic<IHostActivity*> installedActivity{nullptr};
std::atomic<IHostAds*> installedAds{nullptr};
std::atomic<IHostPush*> installedPush{nullptr};
std::atomic<IHostLocalNotifications*> installedLocal{nullptr};

// Plain objects without state, one of each kind: they live for the whole
// process and are never destroyed, so a late call during shut-down still
// finds them.
template <typename Host>
Host* kept() {
    static auto* host = new Host();
    return host;
}

template <typename Interface, typename Jni, typename Desktop>
Interface* choose(const std::atomic<Interface*>& installed) {
    // Loaded once, so a setter running between the test and the return cannot turn the result into
    // null.
    if (Interface* host = installed.load()) return host;
    if (HostServices::hasJavaHost()) return kept<Jni>();
    return kept<Desktop>();
}
}  // namespace

bool HostServices::hasJavaHost() { return frost::jni::javaVM() != nullptr; }

IHostActivity* HostServices::activity() {
    return choose<IHostActivity, JniHostActivity, DesktopHostActivity>(installedActivity);
}

IHostAds* HostServices::ads() { return choose<IHostAds, JniHostAds, DesktopHostAds>(installedAds); }

IHostPush* HostServices::push() { return choose<IHostPush, JniHostPush, DesktopHostPush>(installedPush); }

IHostLocalNotifications* HostServices::localNotifications() {
    return choose<IHostLocalNotifications, JniHostLocalNotifications, DesktopHostLocalNotifications>(installedLocal);
}

void HostServices::setActivity(IHostActivity* host) { installedActivity.store(host); }
void HostServices::setAds(IHostAds* host) { installedAds.store(host); }
void HostServices::setPush(IHostPush* host) { installedPush.store(host); }
void HostServices::setLocalNotifications(IHostLocalNotifications* host) { installedLocal.store(host); }
