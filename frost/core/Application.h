#pragma once
// The application object and the main loop.
//
// The game derives from Application; the platform layer calls its hooks on
// the main thread. run() starts the backend, calls onLaunch() and turns the
// loop: poll input -> SceneRunner::runFrame(dt) -> present, until
// SceneRunner::end(). Focus changes call onEnterBackground/onEnterForeground
// between frames.
#include <functional>
#include <optional>
#include <string>

#include "frost/core/View.h"

namespace frost {

class Backend;

struct RunOptions {
    // Loop turns to run at most (-1: until end()).
    long maxFrames = -1;
    // Fixed dt of 1/60 s instead of the real clock; the loop uses it whenever
    // the backend is headless too.
    bool fixedStep = false;
    // Called after every loop turn with the number of turns so far.
    std::function<void(long frame)> afterFrame;
    // Window size in pixels and title used to start the backend.
    int widthPixels = 768;
    int heightPixels = 480;
    std::string title = "Frost";
    // A host's fit of the design rectangle to the window; it replaces the
    // game's choice once the game has made its view. Unset: the game's.
    std::optional<ResolutionPolicy> fit;
};

class Application {
public:
    static constexpr double FIXED_STEP_SECONDS = 1.0 / 60;

    Application();
    // Runs after the game's destructor: the engine shuts its scenes down.
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

    // Before the view and the GL context exist; calls View::setContextAttributes.
    virtual void initContextAttributes();
    // Once, after the surface exists and before the first frame. false ends
    // the application.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground();
    virtual void onEnterForeground();

    // Hands the address to the system browser; returns at once. Without an
    // opener (headless) it logs and returns false.
    bool openUrl(const std::string& url);
    // The window backend installs the system opener when it starts, unless
    // one was set already (tests and hosts may set their own).
    static void setUrlOpener(std::function<bool(const std::string&)> opener);
    static bool hasUrlOpener();

    // Rebuilds the graphics after the context was lost (set by the render
    // room): recreate the context, reload textures, rebuild the engine's
    // programs, then dispatch EVENT_GRAPHICS_RESTORED. Runs before
    // onEnterForeground.
    static void setGraphicsRestorer(std::function<void()> restorer);

    // Returns the exit code: 0 after end(), 1 when the backend or onLaunch failed.
    int run(Backend& backend, const RunOptions& options = {});
};

}  // namespace frost
