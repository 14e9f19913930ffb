// GL programs, program states and the rebuild after a lost context.
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "frost/base/Log.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/EventListener.h"
#include "frost/render/ProgramCache.h"
#include "frost/render/ProgramState.h"
#include "frost/render/ShaderProgram.h"
#include "frost/render/Shaders.h"
#include "frost/render/Sprite.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"

namespace frost::test {
namespace {

// Written like the game's flash shader: the sprite's colour mixed towards a
// flash colour.
const char* const FLASH_FRAG = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec3 flashColor;
uniform float flashTime;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(mix(c.rgb, flashColor * c.a, flashTime), c.a);
}
)";

// Stands in for the main loop: rebuilds the graphics when told the context was lost.
struct RestoringSink : BackendEvents {
    bool lost = false;
    void touch(TouchPhase, int, Vec2) override {}
    void key(KeyCode, bool) override {}
    void focusLost() override {}
    void focusGained() override {}
    void contextLost() override {
        lost = true;
        GlRenderer::restoreGraphics();
    }
    void resized(int, int) override {}
    void quit() override {}
};

class ProgramTest : public RenderTest {
protected:
    void TearDown() override {
        RenderTest::TearDown();
        textureCache()->removeAll();
    }
};

TEST_F(ProgramTest, CustomFragmentProgramWithUniformsSurvivesAContextLoss) {
    const std::string greyFile = writeSolidPng("grey.png", 20, 20, {100, 100, 100, 255});
    RetainGuard<ShaderProgram> flash(ShaderProgram::create(shaders::SPRITE_VERT_NO_MVP, FLASH_FRAG));
    ASSERT_NE(flash.get(), nullptr);
    ProgramState* state = ProgramState::getOrCreate(flash.get());
    EXPECT_EQ(ProgramState::getOrCreate(flash.get()), state);
    EXPECT_EQ(state->program(), flash.get());
    state->setUniform("flashColor", Vec3{0, 1, 0});
    state->setUniform("flashTime", 0.5f);

    Sprite* flashing = Sprite::create(greyFile);
    flashing->setProgramState(state);
    flashing->setPosition({100, 100});
    Sprite* plain = Sprite::create(greyFile);
    plain->setPosition({200, 100});
    // A texture made from memory must come back too.
    const unsigned char magenta[] = {255, 0, 255, 255};
    RetainGuard<Texture> memoryTexture(Texture::create());
    ASSERT_TRUE(memoryTexture.get()->initWithRgba(magenta, 1, 1));
    Sprite* fromMemory = Sprite::createFromTexture(memoryTexture.get(), {0, 0, 1, 1});
    fromMemory->setScale(20);
    fromMemory->setPosition({300, 100});
    for (Sprite* s : {flashing, plain, fromMemory}) scene()->addChild(s);

    // The game's listener: rebuild its own program from its sources.
    int restoredEvents = 0;
    auto* listener = CustomEventListener::create(EVENT_GRAPHICS_RESTORED, [&](CustomEvent*) {
        ++restoredEvents;
        ShaderProgram* p = flash.get();
        p->reset();
        ASSERT_TRUE(p->compile(shaders::SPRITE_VERT_NO_MVP, FLASH_FRAG));
        ASSERT_TRUE(p->link());
        p->refreshUniforms();
    });
    SceneRunner::instance()->eventDispatcher()->addWithPriority(listener, -1);

    const Rgba8 halfFlash{50, 178, 50, 255};  // mix(100, 255, 0.5) on green, 100 x 0.5 elsewhere
    frame();
    EXPECT_PIXEL(at(100, 100), halfFlash);
    EXPECT_PIXEL(at(200, 100), (Rgba8{100, 100, 100, 255}));
    EXPECT_PIXEL(at(300, 100), (Rgba8{255, 0, 255, 255}));
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 3);  // the custom state does not batch with the plain sprite

    ASSERT_TRUE(backend_->simulateContextLoss());
    RestoringSink sink;
    backend_->pollEvents(sink);
    ASSERT_TRUE(sink.lost);
    EXPECT_EQ(restoredEvents, 1);
    frame();
    EXPECT_PIXEL(at(100, 100), halfFlash);  // values kept across the re-link
    EXPECT_PIXEL(at(200, 100), (Rgba8{100, 100, 100, 255}));
    EXPECT_PIXEL(at(300, 100), (Rgba8{255, 0, 255, 255}));

    state->setUniform("flashTime", 1.0f);  // new values still reach the new program
    frame();
    EXPECT_PIXEL(at(100, 100), (Rgba8{0, 255, 0, 255}));
}

TEST_F(ProgramTest, BrokenSourcesGiveNullAndUnknownUniformsAreLoggedOnce) {
    LogCapture log;
    EXPECT_EQ(ShaderProgram::create(shaders::SPRITE_VERT_NO_MVP, "void main() { this is not glsl; }"), nullptr);
    EXPECT_TRUE(log.contains("fragment shader does not compile"));
    // Varyings that do not match do not link.
    const char* mismatched = "precision lowp float; varying vec3 v_color; void main() { gl_FragColor = vec4(v_color, 1.0); }";
    EXPECT_EQ(ShaderProgram::create(shaders::SPRITE_VERT_NO_MVP, mismatched), nullptr);
    EXPECT_TRUE(log.contains("does not link"));

    log.clear();
    ProgramState* state = ProgramState::create(standardSpriteProgram());
    state->setUniform("noSuchUniform", 1.0f);
    state->setUniform("noSuchUniform", 2.0f);
    state->apply();  // the standard program is current-able; applying skips the unknown name
    int mentions = 0;
    for (const std::string& line : log.lines()) mentions += line.find("noSuchUniform") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST_F(ProgramTest, SetProgramGivesTheSharedStateBackAndSpritesShareIt) {
    Sprite* a = Sprite::create(writeSolidPng("a.png", 2, 2, {255, 255, 255, 255}));
    Sprite* b = Sprite::create();
    ShaderProgram* standard = standardSpriteProgram();
    EXPECT_EQ(a->program(), standard);
    EXPECT_EQ(a->programState<ProgramState>(), b->programState<ProgramState>());

    ShaderProgram* flash = ShaderProgram::create(shaders::SPRITE_VERT_NO_MVP, FLASH_FRAG);
    ProgramState* custom = ProgramState::create(flash);
    EXPECT_NE(custom, ProgramState::getOrCreate(flash));  // a state of its own
    a->setProgramState(custom);
    EXPECT_EQ(programOf(a), flash);
    a->setProgram(standard);
    EXPECT_EQ(a->programState<ProgramState>(), ProgramState::getOrCreate(standard));
}

// A flash effect only knows its target as a Node: it saves the program at
// start, draws with a state of its own, and puts the saved program back.
TEST_F(ProgramTest, NodesSaveAndRestoreTheirProgramThroughTheNodeInterface) {
    ShaderProgram* flash = ShaderProgram::create(shaders::SPRITE_VERT_NO_MVP, FLASH_FRAG);
    ASSERT_NE(flash, nullptr);
    Node* sprite = Sprite::create(writeSolidPng("s.png", 2, 2, {255, 255, 255, 255}));
    Node* plain = Node::create();

    struct Case { const char* what; Node* target; ShaderProgram* original; };
    for (const Case& c : {Case{"sprite", sprite, standardSpriteProgram()}, Case{"plain node", plain, nullptr}}) {
        SCOPED_TRACE(c.what);
        ShaderProgram* saved = c.target->program();
        EXPECT_EQ(saved, c.original);
        ProgramState* custom = ProgramState::create(flash);
        custom->setUniform("flashTime", 0.5f);
        c.target->setProgramState(custom);
        EXPECT_EQ(c.target->program(), flash);
        c.target->setProgram(saved);
        EXPECT_EQ(c.target->program(), c.original);
        EXPECT_NE(c.target->programState<ProgramState>(), custom) << "the custom state is undone";
    }
    plain->setProgram(flash);
    EXPECT_EQ(plain->programState<ProgramState>(), ProgramState::getOrCreate(flash)) << "the shared state";
}

TEST_F(ProgramTest, StandardProgramsAreCachedAndRebuiltFromTheirSources) {
    ProgramCache& cache = ProgramCache::instance();
    for (StandardProgram which : {StandardProgram::POSITION_TEXTURE_COLOR, StandardProgram::POSITION_TEXTURE_COLOR_MVP,
                                  StandardProgram::POSITION_COLOR}) {
        ShaderProgram* program = cache.standard(which);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(cache.standard(which), program);
        EXPECT_TRUE(program->isLinked());
        EXPECT_GE(program->projectionLocation(), 0);
    }
    EXPECT_GE(standardSpriteProgram()->textureLocation(), 0);
    EXPECT_GE(cache.standard(StandardProgram::POSITION_TEXTURE_COLOR_MVP)->uniformLocation("u_modelView"), 0);

    ShaderProgram* sprite = standardSpriteProgram();
    const uint64_t serial = sprite->linkSerial();
    ASSERT_TRUE(backend_->simulateContextLoss());
    EXPECT_FALSE(sprite->isLinked());  // its handles died with the context
    cache.rebuildAll();
    EXPECT_TRUE(sprite->isLinked());
    EXPECT_GT(sprite->linkSerial(), serial);
    EXPECT_EQ(standardSpriteProgram(), sprite);  // the same object after the rebuild
}

}  // namespace
}  // namespace frost::test
