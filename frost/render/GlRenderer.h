#pragma once
// The GLES 2.0 renderer the scene runner draws with.
//
// A frame: beginFrame() clears the framebuffer; the visit of the scene queues
// quads (already transformed to world points on the CPU) and custom commands
// in drawing order; endFrame() groups consecutive quads with the same
// texture, program state, uniform values and blend function into batches
// (one draw call each) and issues them, running custom commands in between.
//
// The projection maps the design rectangle (the scene runner's winSize(),
// 768 x 480 points) onto the whole framebuffer, each axis on its own (exact
// fit). Nodes reach the renderer through Renderer* in visit/draw:
// GlRenderer::from(renderer) is null when it is not a GL renderer (or there
// is none), and drawing then does nothing.
//
// Everything handed to addQuads (textures, program states) must stay alive
// until endFrame(); the scene tree keeps them so.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frost/base/Color.h"
#include "frost/base/Geometry.h"
#include "frost/core/Renderer.h"
#include "frost/render/ProgramState.h"

namespace frost {

class Texture;

// One vertex of a textured quad: world position in points, colour
// premultiplied by alpha (displayed colour x displayed opacity), texture
// coordinates (0..1, v = 0 at the top row of the image).
struct SpriteVertex {
    Vec2 position;
    Rgba8 color;
    Vec2 texCoord;
};

// Corners of a quad: bottom-left, bottom-right, top-left, top-right.
struct SpriteQuad {
    SpriteVertex bl, br, tl, tr;
};

// A vertex of untextured geometry: world position in points, premultiplied colour.
struct ColorVertex {
    Vec2 position;
    Rgba8 color;
};

// Counters of one frame. Times are milliseconds of wall time: visit = from
// beginFrame() to endFrame() (walking the tree and queueing), batching =
// grouping the queue, gl = uploading and issuing the draws (including the
// wait for the GPU when finishEachFrame is on).
struct FrameStats {
    long drawCalls = 0;
    long quads = 0;
    long batches = 0;
    long customCommands = 0;
    double visitMs = 0;
    double batchingMs = 0;
    double glMs = 0;
};

class GlRenderer : public Renderer {
public:
    // Largest number of quads one draw call takes (16-bit indices).
    static constexpr std::size_t MAX_QUADS_PER_DRAW = 16384;

    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // The GL renderer behind a Renderer*, or null.
    static GlRenderer* from(Renderer* renderer);

    void beginFrame() override;
    void endFrame() override;
    bool inFrame() const { return inFrame_; }

    // The drawable size in pixels (the backend keeps it current).
    void setFramebufferSize(int widthPixels, int heightPixels);
    int framebufferWidth() const { return framebufferWidth_; }
    int framebufferHeight() const { return framebufferHeight_; }
    // Design size in points (the scene runner's window size).
    Size designSize() const;
    Mat4 projection() const;

    void setClearColor(const RgbaF& color) { clearColor_ = color; }
    // glFinish at the end of every frame, so FrameStats::glMs includes the
    // GPU's (the software rasteriser's) work. For benchmarks.
    void setFinishEachFrame(bool finish) { finishEachFrame_ = finish; }

    // ---- queueing, during the visit ----
    // Quads drawn with the texture (unit 0, sampler u_texture), the program
    // state (its program and uniform values as they are now) and the blend
    // function. Ignored outside a frame or without texture or state.
    void addQuads(Texture* texture, ProgramState* state, const BlendFunc& blend, const SpriteQuad* quads,
                  std::size_t count);
    // Runs in drawing order during endFrame(), with GL state the renderer
    // resets afterwards. Use it for untextured geometry and GL state changes.
    using CustomCommand = std::function<void(GlRenderer&)>;
    void addCustomCommand(CustomCommand command);

    // Clipping through the stencil buffer (nestable, up to 8 levels):
    // beginClip(); queue the stencil shape; beginClippedContent(); queue the
    // clipped content; endClip(). Every pixel the shape draws opens the clip;
    // the shape itself leaves no colour.
    void beginClip();
    void beginClippedContent();
    void endClip();

    // ---- drawing, inside custom commands ----
    // A triangle list of untextured vertices with the position-colour program.
    void drawColorTriangles(const ColorVertex* vertices, std::size_t count, const BlendFunc& blend);
    void applyBlend(const BlendFunc& blend);
    // Counts a draw call a custom command made with its own GL calls.
    void countDrawCall() { ++current_.drawCalls; }

    // ---- results ----
    const FrameStats& lastFrameStats() const { return last_; }
    // Framebuffer pixels (RGBA, rows from the bottom, origin bottom-left), as
    // drawn by the last frame. Read after endFrame() and before presenting.
    std::vector<unsigned char> readPixels(int x, int y, int width, int height) const;
    Rgba8 pixel(int x, int y) const;
    // The pixel under a design point.
    Rgba8 pixelAtDesign(Vec2 designPoint) const;
    // The whole framebuffer as a PNG file (through FileSystem::writeData).
    bool saveScreenshot(const std::string& path) const;

    // After the GL context was recreated: reloads every texture, rebuilds the
    // engine's programs, then dispatches EVENT_GRAPHICS_RESTORED (the game
    // rebuilds its own programs on it). The renderer's own buffers follow on
    // the next frame.
    static void restoreGraphics();

private:
    enum class ItemKind { QUADS, CUSTOM, CLIP_BEGIN, CLIP_CONTENT, CLIP_END };
    struct Item {
        ItemKind kind = ItemKind::QUADS;
        Texture* texture = nullptr;
        ProgramState* state = nullptr;
        std::shared_ptr<const ProgramState::Snapshot> values;
        BlendFunc blend;
        std::size_t first = 0;  // quads, or the custom command's index
        std::size_t count = 0;
    };
    using Clock = std::chrono::steady_clock;

    void pushMarker(ItemKind kind);
    void buildBatches();
    void issueBatches();
    void drawBatch(const Item& batch);
    void runClipStep(ItemKind kind);
    void ensureBuffers();
    void uploadQuads();
    void bindQuadAttributes(std::size_t firstQuad);
    void forgetBoundState();
    static bool sameBatch(const Item& a, const Item& b);

    int framebufferWidth_ = 768;
    int framebufferHeight_ = 480;
    RgbaF clearColor_{0, 0, 0, 1};
    bool finishEachFrame_ = false;
    bool inFrame_ = false;
    bool active_ = false;  // a GL context exists for this frame

    std::vector<SpriteQuad> quads_;
    std::vector<Item> items_;
    std::vector<Item> batches_;
    std::vector<CustomCommand> customs_;

    // What the quad buffer holds (a copy of the last upload) and its size in
    // quads: a frame uploads only the quads that differ from it.
    std::vector<SpriteQuad> uploadedQuads_;
    std::size_t quadBufferCapacity_ = 0;

    unsigned quadBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned colorBuffer_ = 0;
    uint64_t buffersGeneration_ = 0;

    // What is bound right now during endFrame (to skip redundant GL calls).
    ShaderProgram* boundProgram_ = nullptr;
    const ProgramState::Snapshot* boundValues_ = nullptr;
    unsigned boundTexture_ = 0;
    BlendFunc boundBlend_{0, 0};
    bool quadAttributesBound_ = false;
    int clipDepth_ = 0;

    FrameStats current_;
    FrameStats last_;
    Clock::time_point frameStart_;
};

}  // namespace frost
