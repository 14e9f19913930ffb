#include "platform/HostServices.h"

#include <atomic>

#include "frost/jni/JniHelper.h"
#include "platform/DesktopHost.h"
#include "platform/JniHost.h"

namespace {
std::atomic<IHostActivity*> installedActivity{nullptr};
std::atomic<IHostAds*> installedAds{nullptr};

// Plain objects without state: they live for the whole process and are
// never destroyed, so a late call during shut-down still finds them.
JniHostActivity* jniActivity() {
    static auto* host = new JniHostActivity();
    return host;
}
DesktopHostActivity* desktopActivity() {
    static auto* host = new DesktopHostActivity();
    return host;
}
JniHostAds* jniAds() {
    static auto* host = new JniHostAds();
    return host;
}
DesktopHostAds* desktopAds() {
    static auto* host = new DesktopHostAds();
    return host;
}
}  // namespace

bool HostServices::hasJavaHost() { return frost::jni::javaVM() != nullptr; }

IHostActivity* HostServices::activity() {
    if (IHostActivity* host = installedActivity.load()) return host;
    if (hasJavaHost()) return jniActivity();
    return desktopActivity();
}

IHostAds* HostServices::ads() {
    if (IHostAds* host = installedAds.load()) return host;
    if (hasJavaHost()) return jniAds();
    return desktopAds();
}

void HostServices::setActivity(IHostActivity* host) { installedActivity.store(host); }
void HostServices::setAds(IHostAds* host) { installedAds.store(host); }
