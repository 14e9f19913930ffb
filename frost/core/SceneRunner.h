#pragma once
// Runs the scenes: owns the shared scheduler, action manager and event
// dispatcher, carries out scene changes and performs one frame at a time.
//
// One frame (runFrame): the scheduler pass; then a pending scene change (the
// old scene exits, is cleaned up and released - destroyed right there when
// nothing else holds it - and only then the new scene enters); then the
// running scene is visited and drawn; then the autorelease pool is drained.
// Input is dispatched by the main loop before the frame.
#include <memory>

#include "frost/base/Geometry.h"

namespace frost {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class View;

class SceneRunner {
public:
    static SceneRunner* instance();

    Scheduler* scheduler() const { return scheduler_.get(); }
    ActionManager* actionManager() const { return actionManager_.get(); }
    EventDispatcher* eventDispatcher() const { return eventDispatcher_.get(); }
    // The shared texture cache (the same as frost::textureCache()); defined
    // by the render room, which owns textures.
    TextureCache* textureCache() const;

    // Retains the scene; it enters at the scene-change step of the next frame.
    void runFirstScene(Scene* scene);
    // Retains the scene; the change happens after the scheduler pass of the
    // current frame (or the next frame, when called after that point). Until
    // then runningScene() is still the old scene. A second call before the
    // change keeps only the last scene.
    void replaceScene(Scene* scene);
    // The entered scene, or null before the first one.
    Scene* runningScene() const { return runningScene_; }
    Scene* pendingScene() const { return pendingScene_; }

    // Design size in points (the view's; the default window size without one).
    Size winSize() const;
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    float contentScaleFactor() const { return 1.0f; }

    // Target time between frames, seconds.
    void setFrameInterval(double seconds);
    double frameInterval() const { return frameInterval_; }
    void setShowStats(bool show) { showStats_ = show; }
    bool showStats() const { return showStats_; }

    // No scheduler pass and no drawing until startFrameLoop(); state is kept.
    void stopFrameLoop();
    // The first frame after a restart gets dt = 0.
    void startFrameLoop();
    bool isFrameLoopRunning() const { return frameLoopRunning_; }

    // After the current frame the running scene exits and is released and the
    // loop stops for good.
    void end();
    bool isEndRequested() const { return endRequested_; }
    bool hasEnded() const { return ended_; }

    View* view() const { return view_; }
    // Retained.
    void setView(View* view);
    // Not owned; may be null (no drawing, the tree is still visited).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }

    // One whole frame with the frame time dt (seconds), used as given except
    // for the first frame after startFrameLoop() restarted a stopped loop,
    // which gets 0. Does nothing while the frame loop is stopped, except
    // finishing a pending end().
    void runFrame(float dt);
    // Frames run so far.
    long frameCount() const { return frameCount_; }
    // dt of the last frame run, seconds.
    float lastFrameTime() const { return lastDt_; }

    // Ends the running scene, drops pending work and resets every setting, so
    // the next test starts clean.
    void purge();

private:
    SceneRunner();
    ~SceneRunner();
    void changeScene();
    void finishEnd();
    void dropPendingScene();
    // The running scene exits, is cleaned up and released (destroyed here when
    // nothing else holds it).
    void releaseRunningScene();
    void drawScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    Scene* runningScene_ = nullptr;  // retained
    Scene* pendingScene_ = nullptr;  // retained
    View* view_ = nullptr;           // retained
    Renderer* renderer_ = nullptr;
    double frameInterval_ = 1.0 / 60;
    bool showStats_ = false;
    bool frameLoopRunning_ = true;
    bool zeroNextDt_ = false;  // set by a restart of the frame loop
    bool endRequested_ = false;
    bool ended_ = false;
    long frameCount_ = 0;
    float lastDt_ = 0;
};

}  // namespace frost
