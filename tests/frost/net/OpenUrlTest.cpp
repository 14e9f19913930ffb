// Opening addresses: what is accepted, and that tests and headless runs never
// reach a real browser.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "frost/base/Log.h"
#include "frost/core/Application.h"
#include "frost/net/OpenUrl.h"

using namespace frost;

namespace {

TEST(OpenUrl, AcceptsOnlyWebAndStoreAddresses) {
    struct Case {
        std::string url;
        bool openable;
    };
    // The last three rows have an accepted scheme and host and fail for other reasons: a space, a
    // line break, and a length of 5020 characters (20 for the prefix plus 5000).
    const Case cases[] = {
        {"http://example.com/", true},
        {"https://example.com/path?a=1&b=2", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
        {"https://", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/" + std::string(5000, 'a'), false},
    };
    for (const Case& c : cases) {
        // openUrl returns false for every row, so the log is what separates a refused address from
        // an accepted one that found no window. A new capture per row keeps earlier messages out.
        LogCapture log;
        EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url;
        // Never handed to a browser here: no desktop window in tests.
        EXPECT_FALSE(openUrl(c.url)) << c.url;
        EXPECT_EQ(log.contains("refusing"), !c.openable) << c.url;
        EXPECT_EQ(log.contains("no window"), c.openable) << c.url;
    }
}

TEST(OpenUrl, AnOffscreenWindowIsNoDesktop) {
    // Has to be set before the video subsystem starts, as SDL picks its driver then. The final 1
    // overwrites a value already in the environment.
    ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1), 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    LogCapture log;
    EXPECT_FALSE(openUrl("https://example.com/"));
    EXPECT_TRUE(log.contains("no window"));
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(OpenUrl, BecomesTheApplicationsOpener) {
    struct App : Application {
        bool onLaunch() override { return true; }
    } app;
    useSystemUrlOpener();
    LogCapture log;
    EXPECT_FALSE(app.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.contains("refusing"));
    EXPECT_FALSE(app.openUrl("https://example.com/"));
    EXPECT_TRUE(log.contains("no window"));
    // The opener is set on the class and not on this app, so it is reset to keep it from carrying
    // over into other tests.
    Application::setUrlOpener(nullptr);
}

}  // namespace
