#include "frost/render/SdlBackend.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "frost/base/Log.h"
#include "frost/core/Application.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/View.h"
#include "frost/io/FileSystem.h"
#include "frost/net/OpenUrl.h"
#include "frost/render/GlContext.h"
#include "frost/render/GlRenderer.h"
#include "frost/render/Image.h"
#include "frost/render/ProgramCache.h"

namespace frost {

namespace {

bool keyCodeOf(SDL_Keycode sym, KeyCode& out) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: out = KeyCode::BACK; return true;
        case SDLK_BACKSPACE: out = KeyCode::BACKSPACE; return true;
        case SDLK_TAB: out = KeyCode::TAB; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out = KeyCode::ENTER; return true;
        case SDLK_SPACE: out = KeyCode::SPACE; return true;
        case SDLK_LEFT: out = KeyCode::LEFT_ARROW; return true;
        case SDLK_RIGHT: out = KeyCode::RIGHT_ARROW; return true;
        case SDLK_UP: out = KeyCode::UP_ARROW; return true;
        case SDLK_DOWN: out = KeyCode::DOWN_ARROW; return true;
        case SDLK_MENU: out = KeyCode::MENU; return true;
        default: return false;
    }
}

// The GL renderer drawing on the backend's picture: the frame is cleared
// whole (letterbox bars keep the clear colour), then the viewport narrows to
// the picture, onto which the projection puts the design rectangle.
class PictureRenderer final : public GlRenderer {
public:
    explicit PictureRenderer(const SdlBackend& backend) : backend_(backend) {}

    void beginFrame() override {
        GlRenderer::beginFrame();
        if (!GlContext::available()) return;
        const Rect picture = backend_.pictureInDrawable();
        glViewport(static_cast<GLint>(picture.origin.x), static_cast<GLint>(picture.origin.y),
                   static_cast<GLsizei>(picture.size.width), static_cast<GLsizei>(picture.size.height));
    }

private:
    const SdlBackend& backend_;
};

bool g_videoUp = false;

}  // namespace

// SDL video (and with it the EGL display and the GL library) stays up for the
// rest of the process once started: ending the EGL display makes Mesa unload
// its driver, and a process that starts backends again and again (tests)
// would pay for that each time and leave the driver's allocations orphaned.
bool SdlBackend::startVideo() {
    const bool wantOffscreen = mode_ == Mode::HEADLESS;
    if (g_videoUp) {
        const char* current = SDL_GetCurrentVideoDriver();
        if (!wantOffscreen || (current && std::strcmp(current, "offscreen") == 0)) return true;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);  // switch to the offscreen driver
        g_videoUp = false;
    }
    if (wantOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("SdlBackend: SDL video does not start: %s", SDL_GetError());
        return false;
    }
    // Held once, so destroying the last GL window does not unload it.
    if (SDL_GL_LoadLibrary(nullptr) != 0) log("SdlBackend: no GL library: %s", SDL_GetError());
    g_videoUp = true;
    return true;
}

SdlBackend::SdlBackend(Mode mode) : mode_(mode), startTime_(std::chrono::steady_clock::now()) {}

SdlBackend::~SdlBackend() { shutdown(); }

std::string SdlBackend::videoDriver() const {
    const char* driver = videoStarted_ ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver ? driver : "";
}

bool SdlBackend::isHeadless() const {
    const std::string driver = videoDriver();
    if (driver.empty()) return mode_ == Mode::HEADLESS;
    return driver == "offscreen" || driver == "dummy";
}

bool SdlBackend::start(const ContextAttributes& attributes, const std::string& title, int widthPixels,
                       int heightPixels) {
    if (window_) {
        log("SdlBackend: already started");
        return true;
    }
    if (!startVideo()) return false;
    videoStarted_ = true;

    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, widthPixels), std::max(1, heightPixels), flags);
    if (!window_) {
        log("SdlBackend: no window: %s", SDL_GetError());
        shutdown();
        return false;
    }
    if (!createContext()) {
        shutdown();
        return false;
    }
    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    if (stencil < attributes.stencil)
        log("SdlBackend: asked for %d stencil bits, got %d; clipping may not work", attributes.stencil, stencil);

    flushOnPresent_ = isHeadless();
    renderer_ = std::make_unique<PictureRenderer>(*this);
    updateDrawableSize();
    SceneRunner::instance()->setRenderer(renderer_.get());
    Application::setGraphicsRestorer(&GlRenderer::restoreGraphics);
    // Application::openUrl goes to the desktop's opener from now on.
    if (!Application::hasUrlOpener()) useSystemUrlOpener();
    // The first poll tells the loop the real drawable size (it may differ
    // from the size asked for on high-density screens or tiling desktops).
    pendingResize_ = true;
    focused_ = true;
    fullscreen_ = false;
    // Controllers only where a player sits: a headless run stays the same
    // whatever is plugged in.
    if (!isHeadless()) {
        controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!controllersStarted_) log("SdlBackend: no game controllers: %s", SDL_GetError());
    }
    return true;
}

bool SdlBackend::createContext() {
    SDL_GLContext context = SDL_GL_CreateContext(window_);
    if (!context) {
        log("SdlBackend: no GLES 2.0 context: %s", SDL_GetError());
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, context) != 0) {
        log("SdlBackend: cannot make the GL context current: %s", SDL_GetError());
        SDL_GL_DeleteContext(context);
        return false;
    }
    context_ = context;
    GlContext::contextCreated();
    // Vsync in a window; headless there is nothing to wait for.
    if (SDL_GL_SetSwapInterval(isHeadless() ? 0 : 1) != 0 && !isHeadless())
        log("SdlBackend: no vsync: %s", SDL_GetError());
    return true;
}

void SdlBackend::destroyContext() {
    if (!context_) return;
    GlContext::contextDestroyed();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
}

bool SdlBackend::simulateContextLoss() {
    if (!window_) return false;
    destroyContext();
    if (!createContext()) return false;
    pendingContextLost_ = true;
    return true;
}

void SdlBackend::shutdown() {
    if (renderer_) {
        if (SceneRunner::instance()->renderer() == renderer_.get()) SceneRunner::instance()->setRenderer(nullptr);
        renderer_.reset();  // deletes its buffers while the context is still current
    }
    closeControllers();
    if (context_) ProgramCache::instance().releaseGlObjects();
    destroyContext();
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    videoStarted_ = false;  // SDL video itself stays up (see startVideo)
    mouseDown_ = false;
    fullscreen_ = false;
    pendingContextLost_ = false;
    pendingResize_ = false;
}

void SdlBackend::setTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlBackend::present() {
    if (!window_ || !context_) return;
    // The offscreen driver draws into a pbuffer whose swap does nothing, so
    // nothing would ever hand the frame's commands to the driver: llvmpipe
    // would keep every frame queued (hundreds of MB over a long run, and
    // seconds to shut down). A flush per frame keeps its queue one frame long.
    if (flushOnPresent_) glFlush();
    SDL_GL_SwapWindow(window_);
}

double SdlBackend::nowSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startTime_).count();
}

void SdlBackend::resizeWindow(int widthPixels, int heightPixels) {
    if (!window_) return;
    SDL_SetWindowSize(window_, std::max(1, widthPixels), std::max(1, heightPixels));
    updateDrawableSize();
    pendingResize_ = true;
}

bool SdlBackend::setFullscreen(bool fullscreen) {
    if (!window_) return false;
    if (fullscreen == fullscreen_) return true;
    if (fullscreen) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("SdlBackend: the window system refused %s: %s", fullscreen ? "full screen" : "leaving full screen",
            SDL_GetError());
        return false;
    }
    fullscreen_ = fullscreen;
    // Without a window manager to restore it, SDL would keep counting the
    // window at the screen's size after leaving full screen.
    if (!fullscreen && windowedWidth_ > 0 && windowedHeight_ > 0)
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    updateDrawableSize();
    pendingResize_ = true;
    return true;
}

Rect SdlBackend::pictureInDrawable() const {
    const Size drawable{static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)};
    const View* view = SceneRunner::instance()->view();
    if (!view) return {Vec2::ZERO, drawable};
    const Rect picture = View::pictureIn(drawable, view->designSize(), view->resolutionPolicy());
    // The view counts rows from the top, GL from the bottom.
    return {picture.origin.x, drawable.height - picture.maxY(), picture.size.width, picture.size.height};
}

bool SdlBackend::saveScreenshot(const std::string& path) const {
    const Rect picture = pictureInDrawable();
    const int width = static_cast<int>(picture.size.width);
    const int height = static_cast<int>(picture.size.height);
    const std::vector<unsigned char> pixels =
        renderer_ ? renderer_->readPixels(static_cast<int>(picture.origin.x), static_cast<int>(picture.origin.y),
                                          width, height)
                  : std::vector<unsigned char>{};
    if (pixels.empty()) {
        log("SdlBackend: no GL context for a screenshot");
        return false;
    }
    // GL rows start at the bottom; PNG rows at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(height - 1 - y) * row], row, &flipped[y * row]);
    const std::vector<unsigned char> png = Image::encodePng(flipped.data(), width, height, true);
    if (png.empty()) return false;
    return FileSystem::instance()->writeData(path, png.data(), png.size());
}

void SdlBackend::updateDrawableSize() {
    if (!window_) return;
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    drawableWidth_ = std::max(1, w);
    drawableHeight_ = std::max(1, h);
    if (renderer_) renderer_->setFramebufferSize(drawableWidth_, drawableHeight_);
}

Vec2 SdlBackend::toWindowPixels(int x, int y) const {
    // Mouse positions come in window units, which are not pixels on
    // high-density screens.
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const float sx = w > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(w) : 1.0f;
    const float sy = h > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(h) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

bool SdlBackend::isOutsidePicture(Vec2 windowPixel) const {
    const View* view = SceneRunner::instance()->view();
    return view && view->isOutsidePicture(windowPixel);
}

void SdlBackend::pollEvents(BackendEvents& sink) {
    if (!window_) return;
    // A lost context is reported first, so the graphics are rebuilt before
    // the focus (and the game's foreground hook) comes back.
    if (pendingContextLost_) {
        pendingContextLost_ = false;
        sink.contextLost();
    }
    if (pendingResize_) {
        pendingResize_ = false;
        sink.resized(drawableWidth_, drawableHeight_);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, sink);
}

void SdlBackend::handleEvent(const SDL_Event& event, BackendEvents& sink) {
    switch (event.type) {
        case SDL_QUIT: sink.quit(); return;
        case SDL_WINDOWEVENT: handleWindowEvent(event, sink); return;
        case SDL_MOUSEBUTTONDOWN:
        {
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) return;
            const Vec2 pixel = toWindowPixels(event.button.x, event.button.y);
            // A press on a letterbox bar is beside the game, not in it.
            if (isOutsidePicture(pixel)) return;
            mouseDown_ = true;
            sink.touch(TouchPhase::BEGAN, 0, pixel);
            return;
        }
        case SDL_MOUSEMOTION:
            if (!mouseDown_) return;
            sink.touch(TouchPhase::MOVED, 0, toWindowPixels(event.motion.x, event.motion.y));
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return;
            mouseDown_ = false;
            sink.touch(TouchPhase::ENDED, 0, toWindowPixels(event.button.x, event.button.y));
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return;  // one press per physical press
            if (event.key.keysym.sym == SDLK_F11) {
                if (event.type == SDL_KEYDOWN) setFullscreen(!fullscreen_);
                return;
            }
            KeyCode key = KeyCode::NONE;
            if (!keyCodeOf(event.key.keysym.sym, key)) return;
            sink.key(key, event.type == SDL_KEYDOWN);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: openController(event.cdevice.which); return;
        case SDL_CONTROLLERDEVICEREMOVED: closeController(event.cdevice.which, sink); return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: handleControllerButton(event, sink); return;
        default: return;
    }
}

void SdlBackend::handleControllerButton(const SDL_Event& event, BackendEvents& sink) {
    KeyCode key = KeyCode::NONE;
    switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: key = KeyCode::BUTTON_A; break;
        case SDL_CONTROLLER_BUTTON_B: key = KeyCode::BACK; break;
        default: return;
    }
    const int instanceId = event.cbutton.which;
    const auto held = std::find_if(heldButtons_.begin(), heldButtons_.end(), [&](const HeldButton& button) {
        return button.instanceId == instanceId && button.key == key;
    });
    const bool pressed = event.type == SDL_CONTROLLERBUTTONDOWN;
    if (pressed == (held != heldButtons_.end())) return;  // one press, one release
    if (pressed) {
        heldButtons_.push_back({instanceId, key});
    } else {
        heldButtons_.erase(held);
    }
    sink.key(key, pressed);
}

void SdlBackend::openController(int deviceIndex) {
    if (!controllersStarted_ || !SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (void* open : controllers_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(open))) == id)
            return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log("SdlBackend: game controller %d does not open: %s", deviceIndex, SDL_GetError());
        return;
    }
    controllers_.push_back(controller);
    const char* name = SDL_GameControllerName(controller);
    log("SdlBackend: game controller \"%s\" connected", name ? name : "?");
}

void SdlBackend::closeController(int instanceId, BackendEvents& sink) {
    // An unplugged controller never reports the release of what was held.
    for (auto held = heldButtons_.begin(); held != heldButtons_.end();) {
        if (held->instanceId != instanceId) {
            ++held;
            continue;
        }
        const KeyCode key = held->key;
        held = heldButtons_.erase(held);
        sink.key(key, false);
    }
    for (auto open = controllers_.begin(); open != controllers_.end(); ++open) {
        auto* controller = static_cast<SDL_GameController*>(*open);
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != instanceId) continue;
        SDL_GameControllerClose(controller);
        controllers_.erase(open);
        log("SdlBackend: a game controller was disconnected");
        return;
    }
}

void SdlBackend::closeControllers() {
    for (void* controller : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    controllers_.clear();
    heldButtons_.clear();
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllersStarted_ = false;
}

void SdlBackend::handleWindowEvent(const SDL_Event& event, BackendEvents& sink) {
    if (event.window.windowID != SDL_GetWindowID(window_)) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: sink.quit(); return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateDrawableSize();
            sink.resized(drawableWidth_, drawableHeight_);
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!focused_) return;
            focused_ = false;
            // Controller events stop in the background, releases included;
            // the loop cancels the touches and the host forgets its keys.
            heldButtons_.clear();
            if (mouseDown_) {
                mouseDown_ = false;
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                sink.touch(TouchPhase::CANCELLED, 0, toWindowPixels(x, y));
            }
            sink.focusLost();
            return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (focused_) return;
            focused_ = true;
            sink.focusGained();
            return;
        default: return;
    }
}

}  // namespace frost
