/*
 * Drives the frame loop and owns the scene hand-over. Requests such as replaceScene() and end()
 * only record state; runFrame() acts on it at fixed points, so a scene is not torn down in the
 * middle of a scheduler pass. A scene's retained reference moves from the pending slot to the
 * running slot and is given up in releaseRunningScene().
 */
#include "frost/core/SceneRunner.h"

#include "frost/base/AutoreleasePool.h"
#include "frost/base/Log.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/Renderer.h"
#include "frost/core/Scene.h"
#include "frost/core/Scheduler.h"
#include "frost/core/View.h"
#include "frost/core/action/ActionManager.h"

namespace frost {

SceneRunner* SceneRunner::instance() {
    // Never destroyed: nodes released during static destruction still reach
    // the scheduler and dispatcher through it.
    static SceneRunner* runner = new SceneRunner();
    return runner;
}

SceneRunner::SceneRunner()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    scheduler_->setActionManager(actionManager_.get());
}

SceneRunner::~SceneRunner() = default;

// ---------------------------------------------------------------- scenes

void SceneRunner::runFirstScene(Scene* scene) {
    if (runningScene_) log("SceneRunner::runFirstScene: a scene already runs; replacing it");
    replaceScene(scene);
}

void SceneRunner::replaceScene(Scene* scene) {
    if (!scene) {
        log("SceneRunner::replaceScene: null scene ignored");
        return;
    }
    if (scene == runningScene_) {
        log("SceneRunner::replaceScene: the scene already runs; nothing to change");
        return;
    }
    // Retaining before releasing keeps the scene alive when it is already the pending one.
    scene->retain();
    if (pendingScene_) pendingScene_->release();
    pendingScene_ = scene;
}

void SceneRunner::changeScene() {
    if (!pendingScene_) return;
    Scene* next = pendingScene_;
    // Emptied before any scene callback runs, so a replaceScene() made in onExit() or onEnter()
    // stays queued for the next frame.
    pendingScene_ = nullptr;
    // The old scene is gone (its destructors have run) before the new one
    // enters, so nothing of it hears what the new scene does on entering.
    releaseRunningScene();
    // Takes over the pending reference without another retain, and is set before onEnter() so that
    // entering code already sees the new running scene.
    runningScene_ = next;
    eventDispatcher_->setSceneRoot(next);
    next->onEnter();
}

Size SceneRunner::winSize() const {
    if (view_) return view_->designSize();
    return {static_cast<float>(View::DEFAULT_WIDTH_PIXELS), static_cast<float>(View::DEFAULT_HEIGHT_PIXELS)};
}

Size SceneRunner::visibleSize() const { return view_ ? view_->visibleSize() : winSize(); }

Vec2 SceneRunner::visibleOrigin() const { return view_ ? view_->visibleOrigin() : Vec2::ZERO; }

void SceneRunner::setView(View* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

// ---------------------------------------------------------------- the loop

void SceneRunner::setFrameInterval(double seconds) {
    if (seconds <= 0) {
        log("SceneRunner::setFrameInterval: ignored non-positive interval %g", seconds);
        return;
    }
    frameInterval_ = seconds;
}

void SceneRunner::stopFrameLoop() { frameLoopRunning_ = false; }

void SceneRunner::startFrameLoop() {
    // Starting a loop that already runs must not zero its next frame time.
    if (frameLoopRunning_ || ended_) return;
    frameLoopRunning_ = true;
    zeroNextDt_ = true;
}

void SceneRunner::end() {
    if (!ended_) endRequested_ = true;
}

void SceneRunner::runFrame(float dt) {
    if (ended_) return;
    if (!frameLoopRunning_) {
        // A stopped loop reaches no end of frame, so a requested end is completed here.
        if (endRequested_) finishEnd();
        return;
    }
    // After a restart, runFrame(2.5f) passes 0 to the scheduler, hiding the time spent stopped;
    // the following runFrame(0.02f) passes 0.02.
    if (zeroNextDt_) {
        dt = 0;
        zeroNextDt_ = false;
    }
    lastDt_ = dt;
    scheduler_->update(dt);
    changeScene();
    drawScene();
    ++frameCount_;
    if (endRequested_) finishEnd();
    AutoreleasePool::current().drain();
}

void SceneRunner::drawScene() {
    if (renderer_) renderer_->beginFrame();
    if (runningScene_) runningScene_->visit(renderer_, AffineTransform::identity(), false);
    if (renderer_) renderer_->endFrame();
}

void SceneRunner::finishEnd() {
    endRequested_ = false;
    ended_ = true;
    frameLoopRunning_ = false;
    // Dropped first, so a scene still waiting never enters.
    dropPendingScene();
    releaseRunningScene();
    AutoreleasePool::current().drain();
}

void SceneRunner::dropPendingScene() {
    if (!pendingScene_) return;
    pendingScene_->release();
    pendingScene_ = nullptr;
}

void SceneRunner::releaseRunningScene() {
    Scene* old = runningScene_;
    if (!old) return;
    // Exit and cleanup run while runningScene_ still names the old scene; both it and the
    // dispatcher's root are cleared before the release, which may destroy the scene.
    old->onExit();
    old->cleanup();
    runningScene_ = nullptr;
    eventDispatcher_->setSceneRoot(nullptr);
    old->release();
}

// Scenes go first, while the scheduler and managers still hold their entries; those are emptied
// next, then the settings return to their initial values.
void SceneRunner::purge() {
    dropPendingScene();
    releaseRunningScene();
    eventDispatcher_->setSceneRoot(nullptr);
    AutoreleasePool::current().drain();
    scheduler_->unscheduleEverything();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllListeners();
    setView(nullptr);
    renderer_ = nullptr;
    frameInterval_ = 1.0 / 60;
    showStats_ = false;
    frameLoopRunning_ = true;
    zeroNextDt_ = false;
    endRequested_ = false;
    ended_ = false;
    frameCount_ = 0;
    lastDt_ = 0;
    // A second drain frees whatever was autoreleased during the steps since the first.
    AutoreleasePool::current().drain();
}

}  // namespace frost
