/*
 * Starts the application and backend, then repeats one turn until the runner has ended: poll
 * input, work out the frame time, run the frame, present, and wait. During the poll the backend
 * calls back into this object, which passes input to the event dispatcher and focus changes to the
 * application. launch must succeed before the first turn.
 */
#include "frost/core/MainLoop.h"

#include <chrono>
#include <thread>

#include "frost/base/Log.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/View.h"

namespace frost {

namespace {
// A local static is built on first use, so a restorer can be set at any point, even during static
// initialisation.
std::function<void()>& graphicsRestorer() {
    static std::function<void()> restorer;
    return restorer;
}
}  // namespace

void Application::setGraphicsRestorer(std::function<void()> restorer) { graphicsRestorer() = std::move(restorer); }

MainLoop::MainLoop(Application& application, Backend& backend, const RunOptions& options)
    : application_(application), backend_(backend), options_(options), runner_(SceneRunner::instance()) {}

bool MainLoop::launch() {
    // Must come before start, which reads the context attributes set here.
    application_.initContextAttributes();
    if (!backend_.start(View::contextAttributes(), options_.title, options_.widthPixels, options_.heightPixels)) {
        log("MainLoop: the backend could not start; the application ends");
        return false;
    }
    if (!application_.onLaunch()) {
        log("MainLoop: onLaunch returned false; the application ends");
        return false;
    }
    // The view is made by the game during launch; it learns the real window
    // size and names the window.
    if (View* view = runner_->view()) {
        view->setFrameSize(static_cast<float>(options_.widthPixels), static_cast<float>(options_.heightPixels));
        if (options_.fit) view->setResolutionPolicy(*options_.fit);
        backend_.setTitle(view->title());
    }
    return true;
}

int MainLoop::run() {
    if (!launch()) {
        // Also reached when onLaunch refused after the backend had started, so the backend is shut
        // down in that case too.
        backend_.shutdown();
        return 1;
    }
    fixedStep_ = options_.fixedStep || backend_.isHeadless();
    lastTime_ = backend_.nowSeconds();
    long turns = 0;
    // Tested just at the top of a turn: when quit arrives in the poll, runFrame is still called
    // once more.
    while (!runner_->hasEnded()) {
        const double frameStart = backend_.nowSeconds();
        backend_.pollEvents(*this);
        const float dt = nextFrameTime();
        // Read before the frame, because running it may start or stop the frame loop.
        const bool drawing = runner_->isFrameLoopRunning();
        runner_->runFrame(dt);
        if (drawing) backend_.present();
        ++turns;
        if (options_.afterFrame) options_.afterFrame(turns);
        // A negative limit means no limit. The test follows the turn, so a limit of 0 still runs
        // one.
        if (options_.maxFrames >= 0 && turns >= options_.maxFrames) break;
        if (!fixedStep_) waitForNextFrame(frameStart);
    }
    backend_.shutdown();
    return 0;
}

float MainLoop::nextFrameTime() {
    const double now = backend_.nowSeconds();
    const double elapsed = now - lastTime_;
    lastTime_ = now;
    // The first frame gets 0, so time spent before it does not count as elapsed. lastTime_ is
    // updated in fixed-step mode too, though the step returned there ignores it.
    if (firstFrame_) {
        firstFrame_ = false;
        return 0;
    }
    return fixedStep_ ? static_cast<float>(Application::FIXED_STEP_SECONDS) : static_cast<float>(elapsed);
}

void MainLoop::waitForNextFrame(double frameStart) const {
    // For a frame begun at 10.000 with an interval of 0.016, work finishing at 10.010 leaves 0.006
    // seconds to sleep. A late frame does not sleep.
    const double remaining = frameStart + runner_->frameInterval() - backend_.nowSeconds();
    if (remaining > 0) std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

// ---------------------------------------------------------------- backend events

void MainLoop::touch(TouchPhase phase, int id, Vec2 windowPixel) {
    Vec2 design;
    if (View* view = runner_->view()) {
        design = view->windowToDesign(windowPixel);
    } else {
        // Without a view just the y axis is flipped: with a window height of 320, pixel y 20
        // becomes 300.
        design = {windowPixel.x, runner_->winSize().height - windowPixel.y};
    }
    runner_->eventDispatcher()->dispatchTouch(phase, id, design);
}

void MainLoop::key(KeyCode key, bool pressed) { runner_->eventDispatcher()->dispatchKey(key, pressed); }

void MainLoop::focusLost() {
    // A finger held when the app went away never reports its release.
    runner_->eventDispatcher()->cancelAllTouches();
    application_.onEnterBackground();
}

void MainLoop::focusGained() { application_.onEnterForeground(); }

void MainLoop::contextLost() {
    // Backends report the loss before the focus comes back, so the graphics
    // are rebuilt (and the restored event sent) before onEnterForeground.
    if (graphicsRestorer()) {
        graphicsRestorer()();
    } else {
        log("MainLoop: graphics context lost and no restorer is set");
    }
}

void MainLoop::resized(int widthPixels, int heightPixels) {
    if (View* view = runner_->view()) {
        // The view alone learns the new size; without one the resize is ignored.
        view->setFrameSize(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    }
}

void MainLoop::quit() { runner_->end(); }

}  // namespace frost
