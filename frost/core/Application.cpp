/*
 * Registers the current application object, keeps the process-wide URL opener and starts the main
 * loop. The destructor purges the scene runner before it clears the registration, so code that
 * runs during the purge can still reach instance(). Each run() call builds its own MainLoop and
 * returns that loop's exit code.
 */
#include "frost/core/Application.h"

#include "frost/base/Log.h"
#include "frost/core/MainLoop.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/View.h"

namespace frost {

namespace {
Application* g_application = nullptr;

// A function-local static is built on first use, so an opener can be set even during static
// initialisation.
std::function<bool(const std::string&)>& urlOpener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}
}  // namespace

Application::Application() {
    if (g_application) log("Application: a second application object replaces the first");
    g_application = this;
}

Application::~Application() {
    // The game's destructor has run; the engine's own shut-down follows.
    SceneRunner::instance()->purge();
    // If a second application has taken over, destroying the first must leave the newer
    // registration in place.
    if (g_application == this) g_application = nullptr;
}

Application* Application::instance() { return g_application; }

void Application::initContextAttributes() { View::setContextAttributes(ContextAttributes{}); }

void Application::onEnterBackground() {}

void Application::onEnterForeground() {}

bool Application::openUrl(const std::string& url) {
    if (urlOpener()) return urlOpener()(url);
    log("Application::openUrl: no URL opener on this platform; not opened: %s", url.c_str());
    return false;
}

void Application::setUrlOpener(std::function<bool(const std::string&)> opener) { urlOpener() = std::move(opener); }

bool Application::hasUrlOpener() { return static_cast<bool>(urlOpener()); }

int Application::run(Backend& backend, const RunOptions& options) {
    MainLoop loop(*this, backend, options);
    return loop.run();
}

}  // namespace frost
