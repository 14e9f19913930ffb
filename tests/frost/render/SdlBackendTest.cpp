/*
 * Feeds hand-made SDL events into SDL's own queue and checks what the backend reports for them as
 * engine events. A pushed event waits in the queue until poll() lets the backend drain it into a
 * sink, which turns every callback into one line of text, so a test compares order and content
 * together. The fixture starts a new backend for each test, and its first poll carries the
 * start-up size report; tests that compare exact lists therefore poll once beforehand. The
 * remaining tests look at the GLES context, at resizing and at the URL opener, which is shared
 * through Application and outlives a backend.
 */
#include <SDL.h>
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "frost/base/Log.h"
#include "frost/core/Application.h"
#include "frost/render/GlContext.h"

namespace frost::test {
namespace {

// Records what the backend reports.
struct RecordingSink : BackendEvents {
    // One line per callback, in the order the backend made the calls.
    std::vector<std::string> events;
    void touch(TouchPhase phase, int id, Vec2 p) override {
        // Indexed by the numeric value of the phase, so the order here has to follow TouchPhase.
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        events.push_back(std::string("touch ") + names[static_cast<int>(phase)] + " " + std::to_string(id) + " " +
                         std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }
    void key(KeyCode key, bool pressed) override {
        // The key is written as its enum number, so the expected texts change if KeyCode is
        // renumbered.
        events.push_back("key " + std::to_string(static_cast<int>(key)) + (pressed ? " down" : " up"));
    }
    void focusLost() override { events.push_back("focus lost"); }
    void focusGained() override { events.push_back("focus gained"); }
    void contextLost() override { events.push_back("context lost"); }
    void resized(int w, int h) override { events.push_back("resized " + std::to_string(w) + "x" + std::to_string(h)); }
    void quit() override { events.push_back("quit"); }
};

class SdlBackendTest : public RenderTest {
protected:
    // Takes the event by value because it stamps the time on it. SDL_PushEvent returns 1 when the
    // event was queued, 0 when a filter dropped it and a negative number on an error, so anything
    // but 1 fails the test.
    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void pushMouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void pushMotion(int x, int y) {
        SDL_Event e{};
        // The button state in the event stays zero. A drag has to be recognised from the button
        // press that was pushed before it.
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        push(e);
    }
    void pushKey(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        // Only the key symbol is filled in; the scancode stays zero, so these tests cover mapping
        // by symbol.
        e.key.keysym.sym = sym;
        push(e);
    }
    void pushWindow(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        // The id comes from the window whose GL context is current, so a backend must be running
        // when this is called.
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        push(e);
    }
    // Everything reported, minus what the window system said on its own
    // (the offscreen driver announces its window's size and focus).
    std::vector<std::string> poll() {
        // A new sink for each poll: the result holds only what was reported since the poll before.
        RecordingSink sink;
        backend_->pollEvents(sink);
        return sink.events;
    }
};

TEST_F(SdlBackendTest, HeadlessGivesARealGlesContextWithStencil) {
    EXPECT_TRUE(backend_->isHeadless());
    EXPECT_EQ(backend_->videoDriver(), "offscreen");
    EXPECT_TRUE(GlContext::available());
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // GLES contexts begin their version text with these words, which a desktop GL context does
    // not.
    EXPECT_NE(version.find("OpenGL ES"), std::string::npos) << version;
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    // A framebuffer without a stencil buffer would give 0 here.
    EXPECT_GE(stencil, 8);
    EXPECT_EQ(backend_->drawableWidth(), 768);
    EXPECT_EQ(backend_->drawableHeight(), 480);
    EXPECT_EQ(SceneRunner::instance()->renderer(), backend_->renderer());
}

TEST_F(SdlBackendTest, FirstPollReportsTheDrawableSize) {
    const auto events = poll();
    ASSERT_FALSE(events.empty());
    // Only the front is compared, since the driver may add events of its own behind it.
    EXPECT_EQ(events.front(), "resized 768x480");
}

TEST_F(SdlBackendTest, MouseIsOneTouchAndKeysMapToEngineKeys) {
    // Takes the start-up events out, so that the exact comparison below sees only the pushed ones.
    poll();
    pushMotion(5, 5);  // not pressed: nothing
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    pushMotion(30, 40);
    pushMouseButton(SDL_MOUSEBUTTONUP, 50, 60);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushKey(SDL_KEYDOWN, SDLK_F13);  // unmapped: not reported
    const std::vector<std::string> expected = {
        "touch began 0 10,20", "touch moved 0 30,40", "touch ended 0 50,60",
        "key 6 down",          "key 6 up",            "key 7 down",
    };
    EXPECT_EQ(poll(), expected);
}

TEST_F(SdlBackendTest, FocusCloseAndContextLossAreReported) {
    poll();
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 20);
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindow(SDL_WINDOWEVENT_CLOSE);
    auto events = poll();
    // Four pushes give five events: losing the focus while the button is down first cancels the
    // touch.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0], "touch began 0 10,20");
    // rfind with position 0 tests for a prefix, which leaves the position of the cancelled touch
    // open.
    EXPECT_EQ(events[1].rfind("touch cancelled 0", 0), 0u) << events[1];
    EXPECT_EQ(events[2], "focus lost");
    EXPECT_EQ(events[3], "focus gained");
    EXPECT_EQ(events[4], "quit");

    const uint64_t before = GlContext::generation();
    ASSERT_TRUE(backend_->simulateContextLoss());
    EXPECT_NE(GlContext::generation(), before);
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    events = poll();
    // The touch was cancelled in the first round, so this focus loss brings no second cancel: one
    // context loss and two focus changes make three.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "context lost");  // before the focus comes back
    EXPECT_EQ(events[2], "focus gained");
}

TEST_F(SdlBackendTest, ResizeUpdatesTheRendererAndIsReported) {
    poll();
    backend_->resizeWindow(400, 300);
    // Checked before the poll: the renderer follows the resize itself, not the report of it. Sizes
    // are compared with the drawable, whose pixels need not equal the requested 400 x 300.
    EXPECT_EQ(renderer().framebufferWidth(), backend_->drawableWidth());
    const auto events = poll();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "resized " + std::to_string(backend_->drawableWidth()) + "x" +
                                  std::to_string(backend_->drawableHeight()));
}

}  // namespace
}  // namespace frost::test

namespace frost::test {
namespace {

// The game opens store pages through the application; once the window
// backend runs, that reaches the desktop opener (which, offscreen, only logs).
TEST_F(SdlBackendTest, StartingInstallsTheDesktopUrlOpenerUnlessOneIsSet) {
    struct App : Application {
        bool onLaunch() override { return true; }
    } app;
    EXPECT_TRUE(Application::hasUrlOpener());
    LogCapture log;
    EXPECT_FALSE(app.openUrl("https://example.com/store"));
    // Both refusals in this test return false, so the log text is what tells which of them
    // answered.
    EXPECT_TRUE(log.contains("no window")) << "the desktop opener answered";
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.contains("refusing"));

    std::string opened;
    // The lambda refers to a local variable, so the opener has to be taken out again before this
    // test returns.
    Application::setUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    startWindow(DESIGN_WIDTH, DESIGN_HEIGHT);  // a restart keeps an opener someone set
    EXPECT_TRUE(app.openUrl("https://example.com/a"));
    EXPECT_EQ(opened, "https://example.com/a");
    Application::setUrlOpener(nullptr);
}

}  // namespace
}  // namespace frost::test
