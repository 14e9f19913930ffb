/*
 * Records a frame as an ordered list of items, then merges and draws them. During the visit, quads
 * go into one shared array and the items refer to ranges of it, while custom commands and clip
 * markers keep their place in the same list. endFrame() turns the list into batches, uploads the
 * changed quads and walks the batches, skipping GL calls whose state is already bound. That cache
 * holds only while the renderer itself makes the calls, so it is dropped after each custom
 * command. Without a context, queueing and batching still run but nothing is drawn.
 */
#include "frost/render/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "frost/base/Log.h"
#include "frost/core/EventDispatcher.h"
#include "frost/core/EventListener.h"
#include "frost/core/SceneRunner.h"
#include "frost/io/FileSystem.h"
#include "frost/render/GlContext.h"
#include "frost/render/Image.h"
#include "frost/render/ProgramCache.h"
#include "frost/render/ShaderProgram.h"
#include "frost/render/Texture.h"

namespace frost {

namespace {

constexpr int MAX_CLIP_DEPTH = 8;  // one stencil bit per level

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const void* byteOffset(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // Buffer names mean something only in the context that made them. After a loss the same
    // numbers could belong to another context's buffers, so they are deleted only while the
    // generation still matches.
    if (buffersGeneration_ != 0 && buffersGeneration_ == GlContext::generation()) {
        const GLuint buffers[] = {quadBuffer_, indexBuffer_, colorBuffer_};
        glDeleteBuffers(3, buffers);
    }
}

GlRenderer* GlRenderer::from(Renderer* renderer) { return dynamic_cast<GlRenderer*>(renderer); }

void GlRenderer::setFramebufferSize(int widthPixels, int heightPixels) {
    // At least one pixel per axis keeps the upper bound in pixelAtDesign() from falling below its
    // lower bound of 0.
    framebufferWidth_ = std::max(1, widthPixels);
    framebufferHeight_ = std::max(1, heightPixels);
}

Size GlRenderer::designSize() const {
    const Size size = SceneRunner::instance()->winSize();
    // Falls back to a usable size, since projection() and pixelAtDesign() divide by these values.
    if (size.width <= 0 || size.height <= 0) return {768, 480};
    return size;
}

Mat4 GlRenderer::projection() const {
    const Size design = designSize();
    return Mat4::orthographic(0, design.width, 0, design.height, -1024, 1024);
}

// ---- frame ----

void GlRenderer::beginFrame() {
    frameStart_ = Clock::now();
    current_ = FrameStats{};
    quads_.clear();
    items_.clear();
    customs_.clear();
    inFrame_ = true;
    // Decided once per frame: endFrame() and drawColorTriangles() rely on this flag rather than
    // asking again.
    active_ = GlContext::available();
    if (!active_) return;

    ensureBuffers();
    glViewport(0, 0, framebufferWidth_, framebufferHeight_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // glClear obeys the scissor test and the write masks, and the last frame may have left these
    // changed. They are reset before the clear so that it reaches the whole framebuffer.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    glDepthMask(GL_TRUE);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::endFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    current_.visitMs = millisecondsSince(frameStart_);

    const Clock::time_point batchStart = Clock::now();
    // Runs without a context too, so the batch count is filled in even when no draw call is made.
    buildBatches();
    current_.batchingMs = millisecondsSince(batchStart);

    const Clock::time_point glStart = Clock::now();
    if (active_) {
        issueBatches();
        if (finishEachFrame_) glFinish();
        GlContext::checkErrors("GlRenderer::endFrame");
    }
    current_.glMs = millisecondsSince(glStart);
    last_ = current_;
}

// ---- queueing ----

void GlRenderer::addQuads(Texture* texture, ProgramState* state, const BlendFunc& blend, const SpriteQuad* quads,
                          std::size_t count) {
    if (!inFrame_ || !texture || !state || !quads || count == 0) return;
    Item item;
    item.kind = ItemKind::QUADS;
    item.texture = texture;
    item.state = state;
    // The snapshot fixes the uniform values at queueing time, so changing the state later in the
    // visit does not alter quads already queued.
    item.values = state->snapshot();
    item.blend = blend;
    // An index rather than a pointer, because quads_ can reallocate as later quads are appended.
    item.first = quads_.size();
    item.count = count;
    quads_.insert(quads_.end(), quads, quads + count);
    items_.push_back(std::move(item));
    current_.quads += static_cast<long>(count);
}

void GlRenderer::addCustomCommand(CustomCommand command) {
    if (!inFrame_ || !command) return;
    Item item;
    item.kind = ItemKind::CUSTOM;
    item.first = customs_.size();
    customs_.push_back(std::move(command));
    items_.push_back(std::move(item));
    ++current_.customCommands;
}

// A marker takes a slot in the item list, so quads before and after it cannot merge: sameBatch()
// demands two quad items and buildBatches() compares only with the last batch.
void GlRenderer::pushMarker(ItemKind kind) {
    Item item;
    item.kind = kind;
    items_.push_back(std::move(item));
}

void GlRenderer::beginClip() {
    if (!inFrame_) return;
    pushMarker(ItemKind::CLIP_BEGIN);
}

void GlRenderer::beginClippedContent() {
    if (!inFrame_) return;
    pushMarker(ItemKind::CLIP_CONTENT);
}

void GlRenderer::endClip() {
    if (!inFrame_) return;
    pushMarker(ItemKind::CLIP_END);
}

// ---- batching ----

bool GlRenderer::sameBatch(const Item& a, const Item& b) {
    // Values are compared by snapshot pointer, not by content, so two separate snapshots with
    // equal uniforms stay in separate batches. The ranges must also touch, since one draw covers a
    // single contiguous run of quads.
    return a.kind == ItemKind::QUADS && b.kind == ItemKind::QUADS && a.texture == b.texture &&
           a.state == b.state && a.values == b.values && a.blend == b.blend &&
           a.first + a.count == b.first && a.count + b.count <= MAX_QUADS_PER_DRAW;
}

// Consumes items_: entries are shortened or moved from, so this can run only once on a frame's
// queue. Moving the items also hands the snapshots to batches_, which keeps them alive while
// boundValues_ points at one.
void GlRenderer::buildBatches() {
    batches_.clear();
    for (Item& item : items_) {
        if (!batches_.empty() && sameBatch(batches_.back(), item)) {
            batches_.back().count += item.count;
            continue;
        }
        // One draw takes at most MAX_QUADS_PER_DRAW quads; split longer runs.
        while (item.kind == ItemKind::QUADS && item.count > MAX_QUADS_PER_DRAW) {
            Item head = item;
            head.count = MAX_QUADS_PER_DRAW;
            batches_.push_back(head);
            item.first += MAX_QUADS_PER_DRAW;
            item.count -= MAX_QUADS_PER_DRAW;
        }
        batches_.push_back(std::move(item));
    }
    for (const Item& batch : batches_)
        if (batch.kind == ItemKind::QUADS) ++current_.batches;
}

// ---- issuing ----

void GlRenderer::ensureBuffers() {
    // Compares generations rather than just testing for a nonzero name, as names from a lost
    // context remain nonzero.
    if (buffersGeneration_ == GlContext::generation() && quadBuffer_ != 0) return;
    // Buffers of a lost context are gone with it: make new ones.
    GLuint buffers[3] = {0, 0, 0};
    glGenBuffers(3, buffers);
    quadBuffer_ = buffers[0];
    indexBuffer_ = buffers[1];
    colorBuffer_ = buffers[2];
    buffersGeneration_ = GlContext::generation();
    // The new buffer is empty. Forgetting the copy and the capacity makes uploadQuads() allocate
    // storage and send everything instead of comparing with the old contents.
    uploadedQuads_.clear();
    quadBufferCapacity_ = 0;

    // The index pattern of MAX_QUADS_PER_DRAW quads, shared by every draw.
    std::vector<GLushort> indices(MAX_QUADS_PER_DRAW * 6);
    // Quad 1 gives 4, 5, 6 and 7, 6, 5: two triangles sharing the diagonal. The last quad, 16383,
    // ends at vertex 65535, the largest value a GLushort holds, so MAX_QUADS_PER_DRAW cannot grow
    // without wider indices.
    for (std::size_t q = 0; q < MAX_QUADS_PER_DRAW; ++q) {
        const auto v = static_cast<GLushort>(q * 4);  // bl, br, tl, tr
        GLushort* out = &indices[q * 6];
        out[0] = v;
        out[1] = static_cast<GLushort>(v + 1);
        out[2] = static_cast<GLushort>(v + 2);
        out[3] = static_cast<GLushort>(v + 3);
        out[4] = static_cast<GLushort>(v + 2);
        out[5] = static_cast<GLushort>(v + 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
}

// Resets the cache to values that force rebinding. Texture 0 works as "unknown" because
// drawBatch() returns before binding that name.
void GlRenderer::forgetBoundState() {
    boundProgram_ = nullptr;
    boundValues_ = nullptr;
    boundTexture_ = 0;
    boundBlend_ = BlendFunc{0, 0};
    quadAttributesBound_ = false;
}

void GlRenderer::bindQuadAttributes(std::size_t firstQuad) {
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Batches share one vertex buffer, so the first quad is reached by moving the attribute
    // pointers: for firstQuad 10 they start 40 vertices in, and index 0 then means that quad's
    // bottom-left corner.
    const std::size_t base = firstQuad * 4 * sizeof(SpriteVertex);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(ShaderProgram::ATTRIB_POSITION);
    glEnableVertexAttribArray(ShaderProgram::ATTRIB_TEX_COORD);
    glEnableVertexAttribArray(ShaderProgram::ATTRIB_COLOR);
    glVertexAttribPointer(ShaderProgram::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(SpriteVertex, position)));
    glVertexAttribPointer(ShaderProgram::ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(SpriteVertex, texCoord)));
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(ShaderProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          byteOffset(base + offsetof(SpriteVertex, color)));
    quadAttributesBound_ = true;
}

void GlRenderer::applyBlend(const BlendFunc& blend) {
    if (blend == boundBlend_) return;
    glEnable(GL_BLEND);
    glBlendFunc(blend.src, blend.dst);
    boundBlend_ = blend;
}

void GlRenderer::issueBatches() {
    forgetBoundState();
    clipDepth_ = 0;
    glActiveTexture(GL_TEXTURE0);
    // Uploads the whole frame's quads before the first draw, since each quad batch reads its range
    // from this buffer.
    uploadQuads();
    for (const Item& batch : batches_) {
        switch (batch.kind) {
            case ItemKind::QUADS: drawBatch(batch); break;
            case ItemKind::CUSTOM:
                customs_[batch.first](*this);
                // The command may have changed any GL state, so the next batch must set its own
                // again.
                forgetBoundState();
                break;
            default: runClipStep(batch.kind); break;
        }
    }
    // Leave no clip open if a clipping node forgot to close it.
    while (clipDepth_ > 0) runClipStep(ItemKind::CLIP_END);
}

void GlRenderer::uploadQuads() {
    if (quads_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    const std::size_t count = quads_.size();
    if (count > quadBufferCapacity_) {
        // Room to grow, so a scene that gains a few sprites does not
        // reallocate every frame.
        quadBufferCapacity_ = std::max<std::size_t>(count + count / 2, 256);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadBufferCapacity_ * sizeof(SpriteQuad)), nullptr,
                     GL_DYNAMIC_DRAW);
        // The storage was just allocated without contents, so all quads are sent and the copy
        // replaced as a whole. For 300 quads the capacity becomes 450; for 100 it is the minimum
        // of 256.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(SpriteQuad)), quads_.data());
        uploadedQuads_ = quads_;
        return;
    }
    // Most of a frame's quads are those of the frame before: send the range
    // from the first to the last one that differs, nothing when none does.
    const std::size_t common = std::min(count, uploadedQuads_.size());
    std::size_t first = 0;
    while (first < common && std::memcmp(&quads_[first], &uploadedQuads_[first], sizeof(SpriteQuad)) == 0) ++first;
    std::size_t end = count;
    // Trimming from the back needs an old quad at each compared index. When the frame has grown,
    // the quads past the old end are new, so the range runs to the last one.
    if (count <= uploadedQuads_.size()) {
        while (end > first && std::memcmp(&quads_[end - 1], &uploadedQuads_[end - 1], sizeof(SpriteQuad)) == 0) --end;
    }
    if (end > first) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(SpriteQuad)),
                        static_cast<GLsizeiptr>((end - first) * sizeof(SpriteQuad)), &quads_[first]);
        // The copy only grows here. When a frame has fewer quads, the tail stays in both the
        // buffer and the copy, so a later, longer frame can still be compared with it.
        if (uploadedQuads_.size() < count) uploadedQuads_.resize(count);
        std::memcpy(&uploadedQuads_[first], &quads_[first], (end - first) * sizeof(SpriteQuad));
    }
}

void GlRenderer::drawBatch(const Item& batch) {
    ShaderProgram* program = batch.state->program();
    const GLuint texture = batch.texture->glName();
    // A texture without a GL name skips the whole batch, before any state is touched.
    if (texture == 0) return;
    if (program != boundProgram_) {
        if (!program->use()) return;
        boundProgram_ = program;
        // Uniforms are stored per program, so after a switch the values must be applied again even
        // if the snapshot is the one applied last. The projection is likewise set on each switch.
        boundValues_ = nullptr;
        if (program->projectionLocation() >= 0)
            glUniformMatrix4fv(program->projectionLocation(), 1, GL_FALSE, projection().m.data());
        if (program->textureLocation() >= 0) glUniform1i(program->textureLocation(), 0);
    }
    if (batch.values.get() != boundValues_) {
        batch.state->apply(*batch.values);
        boundValues_ = batch.values.get();
    }
    if (texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
    }
    applyBlend(batch.blend);
    // Attribute pointers start at the batch's first quad so the shared 16-bit
    // index pattern works for any position in the frame's quad buffer.
    bindQuadAttributes(batch.first);
    // The null pointer is byte offset 0 in the bound index buffer. Each quad takes 6 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_SHORT, nullptr);
    ++current_.drawCalls;
}

// Moves the stencil state between the three clip phases. Level n owns bit n - 1, and content shows
// where the bits of all open levels are set. clipDepth_ also counts levels beyond the limit, so
// that each end matches its begin.
void GlRenderer::runClipStep(ItemKind kind) {
    if (kind == ItemKind::CLIP_BEGIN) {
        ++clipDepth_;
        if (clipDepth_ > MAX_CLIP_DEPTH) {
            // Logged only on crossing the limit, not again for still deeper levels.
            if (clipDepth_ == MAX_CLIP_DEPTH + 1) log("GlRenderer: clipping nested deeper than %d levels", MAX_CLIP_DEPTH);
            return;
        }
        // At depth 2, bit is 2 and outer is 1.
        const GLuint bit = 1u << (clipDepth_ - 1);
        const GLuint outer = bit - 1;
        glEnable(GL_STENCIL_TEST);
        // The mask confines both the clear and the shape's writes to this level's bit, leaving the
        // outer levels' marks intact.
        glStencilMask(bit);
        glClear(GL_STENCIL_BUFFER_BIT);
        // The shape marks this level's bit wherever the outer levels are open.
        glStencilFunc(GL_EQUAL, static_cast<GLint>(outer | bit), outer);
        // At depth 2 the reference is 3 and the compare mask 1, so the test passes where level 1
        // is open. REPLACE then writes 3 through write mask 2, which sets only this level's bit.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    if (kind == ItemKind::CLIP_CONTENT) {
        if (clipDepth_ > MAX_CLIP_DEPTH || clipDepth_ <= 0) return;
        // At depth 3 this is 7: a pixel passes only if all three shapes marked it. The zero write
        // mask below keeps the content from altering the marks.
        const GLuint all = (1u << clipDepth_) - 1;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilMask(0);
        return;
    }
    // CLIP_END
    if (clipDepth_ <= 0) return;
    // Back in the outer level, its content test is set again. The closed level's bit keeps its old
    // marks, which do no harm: the outer test masks them out and the next begin at that depth
    // clears them.
    --clipDepth_;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (clipDepth_ == 0) {
        glStencilMask(0xff);
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Still beyond the limit, so the test of the deepest supported level remains in force.
    if (clipDepth_ > MAX_CLIP_DEPTH) return;
    const GLuint all = (1u << clipDepth_) - 1;
    glStencilFunc(GL_EQUAL, static_cast<GLint>(all), all);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilMask(0);
}

void GlRenderer::drawColorTriangles(const ColorVertex* vertices, std::size_t count, const BlendFunc& blend) {
    // A custom command runs only when the frame is active, but this can be called from elsewhere,
    // so the context is checked here as well.
    if (!active_ || !vertices || count < 3) return;
    ShaderProgram* program = ProgramCache::instance().standard(StandardProgram::POSITION_COLOR);
    if (!program || !program->use()) return;
    if (program->projectionLocation() >= 0)
        glUniformMatrix4fv(program->projectionLocation(), 1, GL_FALSE, projection().m.data());
    // Records the program this call bound, and drops the snapshot because that one was applied to
    // another program or none.
    boundProgram_ = program;
    boundValues_ = nullptr;
    applyBlend(blend);

    glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(ColorVertex)), vertices, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ColorVertex));
    glEnableVertexAttribArray(ShaderProgram::ATTRIB_POSITION);
    // These vertices have no texture coordinates. Left enabled, the array would keep the pointer
    // that a quad batch set for a different buffer.
    glDisableVertexAttribArray(ShaderProgram::ATTRIB_TEX_COORD);
    glEnableVertexAttribArray(ShaderProgram::ATTRIB_COLOR);
    glVertexAttribPointer(ShaderProgram::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(offsetof(ColorVertex, position)));
    glVertexAttribPointer(ShaderProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          byteOffset(offsetof(ColorVertex, color)));
    // Drops an incomplete last triangle: 8 vertices draw 6.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count - count % 3));
    quadAttributesBound_ = false;
    ++current_.drawCalls;
}

// ---- reading back ----

std::vector<unsigned char> GlRenderer::readPixels(int x, int y, int width, int height) const {
    if (!GlContext::available() || width <= 0 || height <= 0) return {};
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    // Rows are written without padding, matching the tightly sized vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Gives transparent black when readPixels() returns nothing, as it does without a context.
Rgba8 GlRenderer::pixel(int x, int y) const {
    const auto p = readPixels(x, y, 1, 1);
    if (p.size() < 4) return Rgba8{0, 0, 0, 0};
    return Rgba8{p[0], p[1], p[2], p[3]};
}

Rgba8 GlRenderer::pixelAtDesign(Vec2 designPoint) const {
    const Size design = designSize();
    // In a 1536 pixel wide framebuffer with a 768 point design, x = 100.3 gives 200.6 and so pixel
    // 200. The right edge, x = 768, gives 1536 and is clamped to 1535.
    const int x = static_cast<int>(std::floor(designPoint.x * framebufferWidth_ / design.width));
    const int y = static_cast<int>(std::floor(designPoint.y * framebufferHeight_ / design.height));
    return pixel(std::clamp(x, 0, framebufferWidth_ - 1), std::clamp(y, 0, framebufferHeight_ - 1));
}

bool GlRenderer::saveScreenshot(const std::string& path) const {
    std::vector<unsigned char> pixels = readPixels(0, 0, framebufferWidth_, framebufferHeight_);
    if (pixels.empty()) {
        log("GlRenderer: no GL context for a screenshot");
        return false;
    }
    // GL rows start at the bottom; PNG rows at the top.
    const std::size_t row = static_cast<std::size_t>(framebufferWidth_) * 4;
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < framebufferHeight_; ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(framebufferHeight_ - 1 - y) * row], row, &flipped[y * row]);
    const std::vector<unsigned char> png = Image::encodePng(flipped.data(), framebufferWidth_, framebufferHeight_, true);
    if (png.empty()) return false;
    return FileSystem::instance()->writeData(path, png.data(), png.size());
}

// ---- context loss ----

void GlRenderer::restoreGraphics() {
    if (!GlContext::available()) {
        log("GlRenderer: no GL context to restore into");
        return;
    }
    Texture::reloadAll();
    ProgramCache::instance().rebuildAll();
    SceneRunner::instance()->eventDispatcher()->dispatchCustom(EVENT_GRAPHICS_RESTORED);
}

}  // namespace frost
