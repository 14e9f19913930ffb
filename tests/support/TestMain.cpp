// Test entry point shared by every suite: the environment a headless run needs
// is set here, so a suite behaves the same under ctest and when run by hand.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Mesa's software rasteriser draws on the calling thread: no worker pool
    // racing the leak checker's stop-the-world pass at exit, and the same
    // pixels run after run.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("FLURRIO_SOURCE_DIR", FLURRIO_SOURCE_DIR, 0);
    setenv("FLURRIO_BUILD_DIR", FLURRIO_BUILD_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
