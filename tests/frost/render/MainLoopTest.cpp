// The SDL backend under the application's main loop: drawing, and the
// rebuild after a lost context happening between two frames.
#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "frost/core/Application.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/EventListener.h"
#include "frost/render/Sprite.h"
#include "frost/render/TextureCache.h"

namespace frost::test {
namespace {

// Reads the pixel under a design point while the frame is drawn, right after
// everything queued before it.
class PixelProbe : public Node {
public:
    static PixelProbe* create(Vec2 point, std::vector<Rgba8>* seen) {
        auto* probe = new PixelProbe();
        probe->init();
        probe->point_ = point;
        probe->seen_ = seen;
        return autoreleased(probe);
    }
    void draw(Renderer* renderer, const AffineTransform&) override {
        GlRenderer* gl = GlRenderer::from(renderer);
        if (!gl) return;
        gl->addCustomCommand([this](GlRenderer& r) { seen_->push_back(r.pixelAtDesign(point_)); });
    }

private:
    Vec2 point_;
    std::vector<Rgba8>* seen_ = nullptr;
};

class DrawingApp : public Application {
public:
    std::vector<Rgba8> seen;         // one per frame
    std::vector<long> restoredAt;    // frame count when the restored event came
    bool onLaunch() override {
        View* view = View::create("loop test");
        view->setDesignResolution(768, 480, ResolutionPolicy::EXACT_FIT);
        SceneRunner::instance()->setView(view);
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::create(writeSolidPng("loop.png", 100, 100, {0, 200, 0, 255}));
        if (!sprite) return false;
        sprite->setPosition({384, 240});
        scene->addChild(sprite);
        scene->addChild(PixelProbe::create({384, 240}, &seen));
        SceneRunner::instance()->runFirstScene(scene);
        SceneRunner::instance()->eventDispatcher()->addWithPriority(
            CustomEventListener::create(EVENT_GRAPHICS_RESTORED,
                                        [this](CustomEvent*) { restoredAt.push_back(SceneRunner::instance()->frameCount()); }),
            -1);
        return true;
    }
};

TEST(MainLoopTest, DrawsEveryFrameAndRestoresALostContextBeforeTheNextOne) {
    SceneRunner::instance()->purge();
    SdlBackend backend(SdlBackend::Mode::HEADLESS);
    RunOptions options;
    options.maxFrames = 4;
    options.widthPixels = 500;  // not the design size: exact fit stretches
    options.heightPixels = 300;
    long lostAfter = -1;
    options.afterFrame = [&](long frame) {
        if (frame == 2) {
            ASSERT_TRUE(backend.simulateContextLoss());
            lostAfter = SceneRunner::instance()->frameCount();
        }
    };
    {
        DrawingApp app;
        EXPECT_EQ(app.run(backend, options), 0);
        ASSERT_EQ(app.seen.size(), 4u);
        for (Rgba8 c : app.seen) EXPECT_PIXEL(c, (Rgba8{0, 200, 0, 255}));
        ASSERT_EQ(app.restoredAt.size(), 1u);
        EXPECT_EQ(app.restoredAt[0], lostAfter);  // after frame 2, before frame 3
    }
    EXPECT_FALSE(backend.isStarted());  // the loop shut the backend down
    EXPECT_EQ(SceneRunner::instance()->renderer(), nullptr);
    textureCache()->removeAll();
}

}  // namespace
}  // namespace frost::test
