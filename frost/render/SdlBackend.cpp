#include "frost/render/SdlBackend.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstring>

#include "frost/base/Log.h"
#include "frost/core/Application.h"
#include "frost/core/SceneRunner.h"
#include "frost/net/OpenUrl.h"
#include "frost/render/GlContext.h"
#include "frost/render/GlRenderer.h"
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

}  // namespace

namespace {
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
    renderer_ = std::make_unique<GlRenderer>();
    updateDrawableSize();
    SceneRunner::instance()->setRenderer(renderer_.get());
    Application::setGraphicsRestorer(&GlRenderer::restoreGraphics);
    // Application::openUrl goes to the desktop's opener from now on.
    if (!Application::hasUrlOpener()) useSystemUrlOpener();
    // The first poll tells the loop the real drawable size (it may differ
    // from the size asked for on high-density screens or tiling desktops).
    pendingResize_ = true;
    focused_ = true;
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
    if (context_) ProgramCache::instance().releaseGlObjects();
    destroyContext();
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    videoStarted_ = false;  // SDL video itself stays up (see startVideo)
    mouseDown_ = false;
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
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) return;
            mouseDown_ = true;
            sink.touch(TouchPhase::BEGAN, 0, toWindowPixels(event.button.x, event.button.y));
            return;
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
            KeyCode key = KeyCode::NONE;
            if (!keyCodeOf(event.key.keysym.sym, key)) return;
            sink.key(key, event.type == SDL_KEYDOWN);
            return;
        }
        default: return;
    }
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
