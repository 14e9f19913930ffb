// How the design picture fills a window of any size (exact fit stretches,
// letterbox keeps the shape between bars), where clicks land in either, and
// the window's desktop controls: game controller buttons and full screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "frost/core/Application.h"
#include "frost/render/ColorLayer.h"

namespace frost::test {
namespace {

constexpr Rgba8 RED{200, 0, 0, 255};
constexpr Rgba8 BAR{0, 0, 0, 255};  // the renderer's clear colour

// Window pixels count y downwards and design points count it upwards, so window {0, 0} is design
// {0, 480} when there are no bars. Each case checks the picture's rectangle, the mapping into the
// design, whether the point is in a bar and, for points in the picture, the way back.
TEST(WindowFit, WindowPixelsMapToDesignPointsThroughTheFit) {
    constexpr ResolutionPolicy EXACT = ResolutionPolicy::EXACT_FIT;
    constexpr ResolutionPolicy LETTERBOX = ResolutionPolicy::LETTERBOX;
    struct Case {
        ResolutionPolicy policy;
        Size frame;
        Rect picture;  // window pixels, origin top-left
        Vec2 window;
        Vec2 design;
        bool outside;  // in a bar: the point lands on the picture's nearest edge
    };
    // Letterbox takes the smaller of the two scales. For 2400 x 1080 these are 3.125 and 2.25, so
    // the picture is 1728 x 1080 and each side bar (2400 - 1728) / 2 = 336. An odd remainder is
    // rounded down: 1001 - 768 = 233 gives a left bar of 116. The right and bottom edges are
    // exclusive, so {768, 480} is already outside a 768 x 480 picture. An outside point is clamped
    // only on the axis where it leaves: {1400, 10} becomes {768, 470}.
    const Case cases[] = {
        {EXACT, {768, 480}, {0, 0, 768, 480}, {0, 0}, {0, 480}, false},
        {EXACT, {1536, 480}, {0, 0, 1536, 480}, {768, 240}, {384, 240}, false},
        {EXACT, {768, 960}, {0, 0, 768, 960}, {384, 960}, {384, 0}, false},
        {LETTERBOX, {768, 480}, {0, 0, 768, 480}, {767, 479}, {767, 1}, false},
        {LETTERBOX, {768, 480}, {0, 0, 768, 480}, {768, 480}, {768, 0}, true},
        // wide: bars left and right
        {LETTERBOX, {1536, 480}, {384, 0, 768, 480}, {384, 0}, {0, 480}, false},
        {LETTERBOX, {1536, 480}, {384, 0, 768, 480}, {768, 240}, {384, 240}, false},
        {LETTERBOX, {1536, 480}, {384, 0, 768, 480}, {100, 240}, {0, 240}, true},
        {LETTERBOX, {1536, 480}, {384, 0, 768, 480}, {1400, 10}, {768, 470}, true},
        // tall: bars above and below
        {LETTERBOX, {768, 960}, {0, 240, 768, 480}, {384, 240}, {384, 480}, false},
        {LETTERBOX, {768, 960}, {0, 240, 768, 480}, {192, 600}, {192, 120}, false},
        {LETTERBOX, {768, 960}, {0, 240, 768, 480}, {10, 900}, {10, 0}, true},
        // scaled up, and an odd bar width (the picture stays whole pixels)
        {LETTERBOX, {2400, 1080}, {336, 0, 1728, 1080}, {1200, 540}, {384, 240}, false},
        {LETTERBOX, {1000, 1000}, {0, 187, 1000, 625}, {500, 499.5f}, {384, 240}, false},
        {LETTERBOX, {1001, 480}, {116, 0, 768, 480}, {116, 0}, {0, 480}, false},
        {LETTERBOX, {1001, 480}, {116, 0, 768, 480}, {115, 0}, {0, 480}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.policy == EXACT ? "exact " : "letterbox ") << c.frame.width << "x"
                                        << c.frame.height << " at " << c.window.x << "," << c.window.y);
        View* view = View::create("fit test");
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolution(768, 480, c.policy);
        EXPECT_EQ(view->picture().origin, c.picture.origin);
        EXPECT_EQ(view->picture().size, c.picture.size);
        const Vec2 design = view->windowToDesign(c.window);
        EXPECT_NEAR(design.x, c.design.x, 0.01f);
        EXPECT_NEAR(design.y, c.design.y, 0.01f);
        EXPECT_EQ(view->isOutsidePicture(c.window), c.outside);
        // A clamped point cannot be mapped back: window x 100 becomes design 0, which is window
        // 384.
        if (c.outside) continue;
        const Vec2 back = view->designToWindow(design);
        EXPECT_NEAR(back.x, c.window.x, 0.01f);
        EXPECT_NEAR(back.y, c.window.y, 0.01f);
    }
    // No run loop empties the pool in this test, so the views made above are let go here.
    AutoreleasePool::current().drain();
}

// Everything reported as text.
struct Events : BackendEvents {
    std::vector<std::string> seen;
    // The phase is the index into names, so their order must match TouchPhase. Coordinates are cut
    // to whole numbers and the touch's id is left out.
    void touch(TouchPhase phase, int, Vec2 p) override {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        seen.push_back(std::string("touch ") + names[static_cast<int>(phase)] + " " +
                       std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
    }
    void key(KeyCode key, bool pressed) override {
        seen.push_back("key " + std::to_string(static_cast<int>(key)) + (pressed ? " down" : " up"));
    }
    // poll() filters by the word "focus" at the start, so both focus texts must keep it.
    void focusLost() override { seen.push_back("focus lost"); }
    void focusGained() override { seen.push_back("focus gained"); }
    void contextLost() override {}
    void resized(int, int) override {}
    void quit() override {}
};

// Tests put SDL events into the queue with the push helpers, then call poll() to let the backend
// handle them and to read its reports in order. Many tests poll once beforehand, so that events
// from opening the window do not mix with their own.
class WindowFitTest : public RenderTest {
protected:
    // A window of that size showing the design in one colour, with the fit.
    void showRed(int width, int height, ResolutionPolicy policy) {
        startWindow(width, height);
        SceneRunner::instance()->view()->setResolutionPolicy(policy);
        scene()->addChild(ColorLayer::create(RED));
        frame();
    }
    static void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        // SDL returns 1 only for a queued event, 0 for a filtered one and a negative number on
        // error. A failure here leaves push() but not the test that called it.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void pushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // Motion and button events keep their coordinates in different members of the SDL_Event
        // union, so the type decides which one is filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    // Only the event type tells a press from a release, as the state field stays zero.
    static void pushButton(Uint32 type, int controller, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = controller;
        e.cbutton.button = static_cast<Uint8>(button);
        push(e);
    }
    static void pushKey(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        push(e);
    }
    // What the backend reported, minus what the offscreen driver says on its
    // own about its window.
    std::vector<std::string> poll() {
        // A fresh sink for each call, so the result holds only what arrived since the last poll.
        Events sink;
        backend_->pollEvents(sink);
        std::vector<std::string> input;
        // rfind with position 0 matches only at the start of the text.
        for (const std::string& e : sink.seen)
            if (e.rfind("focus", 0) != 0) input.push_back(e);
        return input;
    }
    // The screenshot's size and its four corner pixels.
    static Image* screenshot(SdlBackend& backend, const std::string& name) {
        const std::string path = scratchDir() + name;
        EXPECT_TRUE(backend.saveScreenshot(path));
        Image* image = Image::create();
        // Reads the written file back, so the checks see what was saved and not the framebuffer.
        const Data bytes = FileSystem::instance()->readData(path);
        EXPECT_TRUE(image->decode(bytes.bytes(), bytes.size()));
        return image;
    }
    static Rgba8 imagePixel(const Image& image, int x, int y) {
        // Four bytes a pixel, rows without padding. In a 768 x 480 image the pixel (767, 479)
        // starts at (479 x 768 + 767) x 4 = 1474556, the last four bytes.
        const std::size_t at = (static_cast<std::size_t>(y) * image.width() + x) * 4;
        return {image.pixels()[at], image.pixels()[at + 1], image.pixels()[at + 2], image.pixels()[at + 3]};
    }
};

TEST_F(WindowFitTest, LetterboxDrawsBetweenBarsAndScreenshotsOnlyThePicture) {
    struct Case {
        ResolutionPolicy policy;
        int width, height;
        std::vector<Vec2> bar, picture;  // GL pixels (origin bottom-left)
        int shotWidth, shotHeight;
    };
    // Most samples sit right at an edge: with bars of 384, column 383 is bar and 384 is picture.
    // In the 1000 x 1000 window the 375 spare rows split into 187 above and 188 below, so counted
    // from the bottom the picture is rows 188..812.
    const Case cases[] = {
        {ResolutionPolicy::EXACT_FIT, 1536, 480, {}, {{0, 0}, {100, 240}, {1535, 479}}, 1536, 480},
        {ResolutionPolicy::LETTERBOX, 1536, 480, {{0, 0}, {383, 240}, {1152, 240}, {1535, 479}},
         {{384, 0}, {768, 240}, {1151, 479}}, 768, 480},
        {ResolutionPolicy::LETTERBOX, 768, 960, {{0, 0}, {384, 239}, {384, 720}, {767, 959}},
         {{0, 240}, {384, 480}, {767, 719}}, 768, 480},
        {ResolutionPolicy::LETTERBOX, 1000, 1000, {{500, 0}, {500, 187}, {500, 813}},
         {{0, 188}, {999, 812}}, 1000, 625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        showRed(c.width, c.height, c.policy);
        for (Vec2 p : c.bar) EXPECT_PIXEL(renderer().pixel(int(p.x), int(p.y)), BAR) << " bar at " << p.x << "," << p.y;
        for (Vec2 p : c.picture)
            EXPECT_PIXEL(renderer().pixel(int(p.x), int(p.y)), RED) << " picture at " << p.x << "," << p.y;
        Image* shot = screenshot(*backend_, "fit.png");
        // The sizes must hold before the corners are read, since they are used to index the
        // pixels.
        ASSERT_EQ(shot->width(), c.shotWidth);
        ASSERT_EQ(shot->height(), c.shotHeight);
        // A single row or column of bar in the screenshot would turn up at one of the corners.
        for (int x : {0, c.shotWidth - 1})
            for (int y : {0, c.shotHeight - 1}) EXPECT_PIXEL(imagePixel(*shot, x, y), RED) << " shot at " << x << "," << y;
    }
}

TEST_F(WindowFitTest, APressOnABarIsNoTouchButAHeldTouchMayLeaveThePicture) {
    showRed(1536, 480, ResolutionPolicy::LETTERBOX);
    poll();
    // A press that starts on the bar is dropped together with its move and release, although those
    // two lie in the picture.
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 240);  // left bar
    pushMouse(SDL_MOUSEMOTION, 500, 240);
    pushMouse(SDL_MOUSEBUTTONUP, 500, 240);
    pushMouse(SDL_MOUSEBUTTONDOWN, 400, 240);  // in the picture
    pushMouse(SDL_MOUSEMOTION, 50, 240);       // dragged onto the bar
    pushMouse(SDL_MOUSEBUTTONUP, 50, 240);
    // A touch is reported in window pixels without clamping, so x stays 50 on the bar. Clamping to
    // design x 0 comes later, in windowToDesign().
    const std::vector<std::string> expected = {"touch began 400,240", "touch moved 50,240", "touch ended 50,240"};
    EXPECT_EQ(poll(), expected);
    EXPECT_EQ(SceneRunner::instance()->view()->windowToDesign({50, 240}), Vec2(0, 240));

    // The new fit counts from the next event on: the same spot that was a bar is now part of the
    // picture.
    SceneRunner::instance()->view()->setResolutionPolicy(ResolutionPolicy::EXACT_FIT);
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 240);  // no bars with exact fit
    EXPECT_EQ(poll(), std::vector<std::string>{"touch began 100,240"});
}

TEST_F(WindowFitTest, ControllerATapsAndBIsTheBackKeyOncePerPress) {
    poll();
    pushButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A);
    pushButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A);  // no second press without a release
    pushButton(SDL_CONTROLLERBUTTONUP, 3, SDL_CONTROLLER_BUTTON_A);
    pushButton(SDL_CONTROLLERBUTTONUP, 3, SDL_CONTROLLER_BUTTON_A);
    pushButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_B);
    pushButton(SDL_CONTROLLERBUTTONUP, 3, SDL_CONTROLLER_BUTTON_B);
    pushButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_X);  // not mapped
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);                                  // the keyboard's back key, for comparison
    // Of the eight events, three leave no trace: the repeated press, the repeated release and the
    // X button. B and Escape both come out as key 6.
    const std::vector<std::string> expected = {
        "key " + std::to_string(static_cast<int>(KeyCode::BUTTON_A)) + " down",
        "key " + std::to_string(static_cast<int>(KeyCode::BUTTON_A)) + " up",
        "key 6 down",
        "key 6 up",
        "key 6 down",
    };
    EXPECT_EQ(poll(), expected);
}

TEST_F(WindowFitTest, AnUnpluggedControllerReleasesWhatItHeld) {
    poll();
    pushButton(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_A);
    // Held on another controller, so the list below also shows that removing controller 1 releases
    // nothing of controller 2.
    pushButton(SDL_CONTROLLERBUTTONDOWN, 2, SDL_CONTROLLER_BUTTON_B);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 1;
    push(removed);
    // If the removal left A marked as held, this press would be taken for a repeat and not
    // reported.
    pushButton(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_A);  // plugged in again, pressed again
    const std::string a = std::to_string(static_cast<int>(KeyCode::BUTTON_A));
    const std::vector<std::string> expected = {"key " + a + " down", "key 6 down", "key " + a + " up",
                                               "key " + a + " down"};
    EXPECT_EQ(poll(), expected);
}

TEST_F(WindowFitTest, F11TogglesFullScreenAndIsNotAKeyOfTheGame) {
    poll();
    EXPECT_FALSE(backend_->isFullscreen());
    pushKey(SDL_KEYDOWN, SDLK_F11);
    pushKey(SDL_KEYUP, SDLK_F11);
    // The switch happens while events are polled, so poll() must run before the mode is asked for.
    // Neither the press nor the release reaches the game.
    EXPECT_TRUE(poll().empty());
    EXPECT_TRUE(backend_->isFullscreen());
    // Asks SDL itself as well, through the window of the current GL context, so the backend's own
    // flag is not the only witness.
    EXPECT_TRUE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN);
    // The press alone toggles; the release above did not switch the mode back.
    pushKey(SDL_KEYDOWN, SDLK_F11);
    poll();
    EXPECT_FALSE(backend_->isFullscreen());
    EXPECT_FALSE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN);
    EXPECT_EQ(backend_->drawableWidth(), DESIGN_WIDTH) << "the window size from before full screen";
    EXPECT_EQ(backend_->drawableHeight(), DESIGN_HEIGHT);
}

// The host's fit wins over the one the game asks for, from the first frame.
TEST(WindowFitLoop, TheRunOptionsFitReplacesTheGamesOnceItsViewExists) {
    // SceneRunner is a single shared instance, so it is cleared before and after to keep this
    // test's view and scene apart from those of others.
    SceneRunner::instance()->purge();
    struct App : Application {
        bool onLaunch() override {
            View* view = View::create("fit loop");
            // The game asks for exact fit while the options below ask for letterbox, so the result
            // shows which one wins.
            view->setDesignResolution(768, 480, ResolutionPolicy::EXACT_FIT);
            SceneRunner::instance()->setView(view);
            SceneRunner::instance()->runFirstScene(Scene::create());
            return true;
        }
    } app;
    SdlBackend backend(SdlBackend::Mode::HEADLESS);
    RunOptions options;
    // The run ends after one frame, so the replaced fit must already be in force in the first.
    options.maxFrames = 1;
    options.widthPixels = 1536;
    options.heightPixels = 480;
    options.fit = ResolutionPolicy::LETTERBOX;
    Rect picture;
    // Taken during the run, after the frame, and compared once run() has returned.
    options.afterFrame = [&](long) { picture = backend.pictureInDrawable(); };
    EXPECT_EQ(app.run(backend, options), 0);
    EXPECT_EQ(SceneRunner::instance()->view()->resolutionPolicy(), ResolutionPolicy::LETTERBOX);
    // (1536 - 768) / 2 = 384. With the game's own exact fit the origin would be 0 and the width
    // 1536.
    EXPECT_EQ(picture.origin, Vec2(384, 0));
    EXPECT_EQ(picture.size, Size(768, 480));
    SceneRunner::instance()->purge();
}

}  // namespace
}  // namespace frost::test
