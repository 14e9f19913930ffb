// Headless presents hand each frame to the driver. The offscreen pbuffer's
// swap does nothing, and a software driver that is never flushed keeps
// every frame's commands queued: memory grows with every frame drawn.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>

#include "RenderFixture.h"
#include "frost/render/Sprite.h"

// Present in sanitizer builds only.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace frost::test {
namespace {

// Bytes the process holds on the heap right now. Resident memory would not
// do under AddressSanitizer, whose quarantine keeps freed blocks resident.
long liveHeapBytes() {
    if (__sanitizer_get_current_allocated_bytes) return static_cast<long>(__sanitizer_get_current_allocated_bytes());
    return static_cast<long>(mallinfo2().uordblks);
}

class HeadlessPresentTest : public RenderTest {
protected:
    void presentFrames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
            backend_->present();
        }
    }
};

TEST_F(HeadlessPresentTest, TheHeapStaysFlatOverManyPresentedFrames) {
    ASSERT_TRUE(backend_->isHeadless());
    const std::string picture = writeSolidPng("present-flat.png", 64, 64, Rgba8{200, 120, 40, 255});
    // Many small quads, like a busy game frame (small, so the rasteriser
    // keeps the test quick).
    for (int i = 0; i < 400; ++i) {
        Sprite* sprite = Sprite::create(picture);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition({float(i * 37 % 768), float(i * 53 % 480)});
        sprite->setScale(0.25f);
        scene()->addChild(sprite);
    }
    presentFrames(100);  // the driver's caches are warm by now
    // Unflushed, the queue grows until the driver's own limit makes it
    // flush, tens of MB later, and starts again: sampled every few frames the
    // heap swings. Flushed, it holds still.
    long lowest = liveHeapBytes();
    long highest = lowest;
    for (int sample = 0; sample < 30; ++sample) {
        presentFrames(10);
        const long now = liveHeapBytes();
        lowest = std::min(lowest, now);
        highest = std::max(highest, now);
    }
    EXPECT_LT(highest - lowest, 2L << 20) << "the heap swung between " << lowest << " and " << highest << " bytes";
}

}  // namespace
}  // namespace frost::test
