#pragma once
// The SDL2 backend: a window with an OpenGL ES 2.0 context, or the same
// without a window through SDL's offscreen video driver (headless: a real
// GLES context on Mesa's software rasteriser, no display needed). Both modes
// run the same drawing code.
//
// Headless notes (checked with SDL 2.26 and Mesa 22.3): with the offscreen
// driver SDL opens EGL without any display and Mesa answers with llvmpipe; no
// further environment is needed. SDL_HINT_OPENGL_ES_DRIVER is set anyway so
// that SDL loads the system's GLES library through EGL instead of asking a
// desktop GL driver for an ES profile, and under X11 the hint that forces EGL
// is set, because the engine calls libGLESv2 directly and needs an EGL
// context behind it. On a machine whose EGL picks a GPU device that cannot
// render, LIBGL_ALWAYS_SOFTWARE=1 makes Mesa use llvmpipe.
//
// Beyond the Backend contract, start() installs the backend's GlRenderer as
// the scene runner's renderer and sets the application's graphics restorer
// (GlRenderer::restoreGraphics); shutdown() takes the renderer away again.
// SDL's video subsystem stays initialised after shutdown() for the rest of
// the process (see SdlBackend.cpp), so backends can be started again cheaply.
//
// Input: the left mouse button is touch 0 (began on press, moved while held,
// ended on release, cancelled when the window loses focus while held); a
// press outside the view's picture (a letterbox bar) is no touch, and a held
// touch that leaves the picture moves along its edge (View::windowToDesign).
// Escape and the Android back key are KeyCode::BACK, Backspace is
// KeyCode::BACKSPACE; a few more keys are mapped, others are not reported.
// Game controllers (SDL's game-controller API, opened as they are plugged
// in; in a window only) report their A button as KeyCode::BUTTON_A and their
// B button as KeyCode::BACK, each press once, with the release of every held
// button when a controller is unplugged. F11 toggles full screen (the
// desktop's resolution) and is not reported. Focus changes, window close and
// size changes are reported as well.
//
// Drawing follows the view's fit: the renderer clears the whole drawable and
// draws the design rectangle on the view's picture (View::picture), so with
// letterbox the bars keep the clear colour; saveScreenshot() writes that
// picture only.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frost/core/Backend.h"

struct SDL_Window;
union SDL_Event;

namespace frost {

class GlRenderer;

class SdlBackend : public Backend {
public:
    enum class Mode {
        WINDOW,    // a visible window (SDL_VIDEODRIVER in the environment still wins)
        HEADLESS,  // the offscreen driver, whatever the environment says
    };

    explicit SdlBackend(Mode mode = Mode::WINDOW);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool start(const ContextAttributes& attributes, const std::string& title, int widthPixels,
               int heightPixels) override;
    void pollEvents(BackendEvents& sink) override;
    void present() override;
    double nowSeconds() const override;
    // True with the offscreen (or dummy) video driver.
    bool isHeadless() const override;
    void shutdown() override;
    void setTitle(const std::string& title) override;

    bool isStarted() const { return window_ != nullptr; }
    // The renderer drawing into this backend's context; null before start().
    GlRenderer* renderer() const { return renderer_.get(); }
    // The drawable size in pixels.
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string videoDriver() const;

    // Resizes the window; the new size is reported on the next poll.
    void resizeWindow(int widthPixels, int heightPixels);
    // Full screen at the desktop's resolution, or back to the window (F11
    // toggles it). The new size is reported on the next poll. False when the
    // window system refused; the state is then unchanged.
    bool setFullscreen(bool fullscreen);
    bool isFullscreen() const { return fullscreen_; }

    // The drawable pixels the design rectangle is drawn on, GL style (origin
    // bottom-left): the whole drawable unless the view letterboxes.
    Rect pictureInDrawable() const;
    // The picture of the last frame as a PNG (no bars), through
    // FileSystem::writeData. Read after the frame, before present().
    bool saveScreenshot(const std::string& path) const;

    // Drops the GL context and makes a new one, as a device does when the app
    // is sent away. Every GL object is gone afterwards. The next pollEvents()
    // reports contextLost(), upon which the main loop runs the graphics
    // restorer before the next frame. False when no new context could be made.
    bool simulateContextLoss();

private:
    bool startVideo();
    bool createContext();
    void destroyContext();
    void updateDrawableSize();
    void handleEvent(const SDL_Event& event, BackendEvents& sink);
    void handleWindowEvent(const SDL_Event& event, BackendEvents& sink);
    Vec2 toWindowPixels(int x, int y) const;
    bool isOutsidePicture(Vec2 windowPixel) const;
    void handleControllerButton(const SDL_Event& event, BackendEvents& sink);
    void openController(int deviceIndex);
    void closeController(int instanceId, BackendEvents& sink);
    void closeControllers();

    // A game controller button held down (the controller's instance id).
    struct HeldButton {
        int instanceId = 0;
        KeyCode key = KeyCode::NONE;
    };

    Mode mode_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool videoStarted_ = false;
    std::unique_ptr<GlRenderer> renderer_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool mouseDown_ = false;
    bool fullscreen_ = false;
    int windowedWidth_ = 0;  // window units, kept while full screen
    int windowedHeight_ = 0;
    bool controllersStarted_ = false;
    std::vector<void*> controllers_;  // SDL_GameController*
    std::vector<HeldButton> heldButtons_;
    bool focused_ = true;
    bool pendingContextLost_ = false;
    bool pendingResize_ = false;
    bool flushOnPresent_ = false;  // headless: the swap hands nothing to the driver
    std::chrono::steady_clock::time_point startTime_;
};

}  // namespace frost
