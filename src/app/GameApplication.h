#pragma once
// The application object the engine calls at launch and when the app moves
// between background and foreground. Exactly one exists: the host's start
// hook creates it before the engine starts (AppStartHook.h).
//
// Launch brings up the platform services, the view with the fixed 768 x 480
// design resolution (exact fit), the managers and the application data, and
// asks for the loading scene. Destroying it ends the running scene first -
// its nodes unregister from the dispatchers in their destructors - and then
// deletes the process-wide singletons in a fixed order.
#include "frost/core/Application.h"

class GameApplication : public frost::Application {
public:
    static constexpr float DESIGN_WIDTH = 768;    // points
    static constexpr float DESIGN_HEIGHT = 480;   // points
    static constexpr double FRAME_INTERVAL = 1.0 / 60;  // seconds
    static constexpr const char* VIEW_TITLE = "FlurrioRunner";

    GameApplication();
    ~GameApplication() override;

    // The one instance, or null.
    static GameApplication* getInstance();

    // 8/8/8/8 colour, 24 depth, 8 stencil (clipping needs the stencil).
    void initContextAttributes() override;
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    // The platform services (analytics, notifications, advertising).
    void initSDK();

private:
    void createView();
    void createManagers();
    void destroySingletons();
};
