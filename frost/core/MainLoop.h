#pragma once
// The loop Application::run turns: poll the backend (input goes to the event
// dispatcher, focus to the application hooks), run one frame, present.
#include "frost/core/Application.h"
#include "frost/core/Backend.h"

namespace frost {

class SceneRunner;

class MainLoop : public BackendEvents {
public:
    MainLoop(Application& application, Backend& backend, const RunOptions& options);
    // Returns the exit code.
    int run();

    void touch(TouchPhase phase, int id, Vec2 windowPixel) override;
    void key(KeyCode key, bool pressed) override;
    void focusLost() override;
    void focusGained() override;
    void contextLost() override;
    void resized(int widthPixels, int heightPixels) override;
    void quit() override;

private:
    bool launch();
    float nextFrameTime();
    void waitForNextFrame(double frameStart) const;

    Application& application_;
    Backend& backend_;
    const RunOptions& options_;
    SceneRunner* runner_;
    bool fixedStep_ = false;
    bool firstFrame_ = true;
    double lastTime_ = 0;
};

}  // namespace frost
