/*
 * Turns a texture rectangle or a sprite frame into one local quad and queues it for the GL
 * renderer. Picture changes go through showRegion(), which stores texture and region, sizes the
 * node and then rebuilds the quad with updateGeometry(). draw() only transforms and tints that
 * stored quad. Region, picture origin, flips and content size together determine it, so changing
 * one of them calls for updateGeometry() before the next draw. The sprite holds its own references
 * to frame and texture and swaps them through setFrameObject() and setTextureObject().
 */
#include "frost/render/Sprite.h"

#include "frost/base/Log.h"
#include "frost/render/ProgramCache.h"
#include "frost/render/ProgramState.h"
#include "frost/render/ShaderProgram.h"
#include "frost/render/SpriteFrameCache.h"
#include "frost/render/Texture.h"
#include "frost/render/TextureCache.h"

namespace frost {

namespace {

// A sprite whose initialiser fails is deleted here, before it reaches the autorelease pool, and
// the caller gets null.
template <typename Init>
Sprite* made(Sprite* sprite, Init init) {
    if (init(sprite)) return autoreleased(sprite);
    delete sprite;
    return nullptr;
}

// Multiplies two channels as fractions of 255; adding 127 before dividing rounds to nearest. 100
// by 128 gives (12800 + 127) / 255 = 50, and a factor of 255 leaves the value unchanged.
uint8_t scaled(uint8_t value, uint8_t factor) { return static_cast<uint8_t>((value * factor + 127) / 255); }

}  // namespace

ShaderProgram* programOf(const Node* node) {
    if (!node) return nullptr;
    auto* state = node->programState<ProgramState>();
    return state ? state->program() : nullptr;
}

void setProgramOf(Node* node, ShaderProgram* program) {
    // A null program leaves the node's present state in place.
    if (!node || !program) return;
    node->setProgramState(ProgramState::getOrCreate(program));
}

// ---- creation ----

Sprite* Sprite::create() {
    return made(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return made(new Sprite(), [&](Sprite* s) { return s->initFromFile(file); });
}

Sprite* Sprite::createFromFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance()->find(frameName);
    return frame ? createFromFrame(frame) : nullptr;
}

Sprite* Sprite::createFromFrame(SpriteFrame* frame) {
    return made(new Sprite(), [&](Sprite* s) { return s->initFromFrame(frame); });
}

Sprite* Sprite::createFromTexture(Texture* texture) {
    if (!texture) return nullptr;
    return createFromTexture(texture, Rect(Vec2::ZERO, texture->contentSize()));
}

Sprite* Sprite::createFromTexture(Texture* texture, const Rect& rect) {
    return made(new Sprite(), [&](Sprite* s) { return s->initFromTexture(texture, rect); });
}

Sprite::~Sprite() {
    if (frame_) frame_->release();
    if (texture_) texture_->release();
}

// The initFrom... functions call Sprite::init() by name: a subclass whose own
// init() calls one of them must not be re-entered.
bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchor({0.5f, 0.5f});
    // Drops any earlier picture, so a repeated init() starts empty again; flips and blend function
    // keep their values.
    setFrameObject(nullptr);
    setTextureObject(nullptr);
    region_ = TextureRegion{};
    pictureOrigin_ = Vec2::ZERO;
    hasPicture_ = false;
    Node::setContentSize(Size::ZERO);  // not a size chosen by the user (nine-slices tell them apart)
    // A program state still present after Node::init() is kept rather than replaced by the
    // standard one.
    if (!programStateObject()) setProgramOf(this, standardSpriteProgram());
    updateGeometry();
    return true;
}

bool Sprite::initFromFile(const std::string& file) {
    Texture* texture = textureCache()->load(file);
    // A failed load returns before Sprite::init(), so the sprite's current picture is not cleared.
    if (!texture) return false;
    return initFromTexture(texture, Rect(Vec2::ZERO, texture->contentSize()));
}

bool Sprite::initFromFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: initFromFrame without a frame");
        return false;
    }
    if (!Sprite::init()) return false;
    setFrame(frame);
    return true;
}

bool Sprite::initFromTexture(Texture* texture, const Rect& rect) {
    if (!texture) {
        log("Sprite: initFromTexture without a texture");
        return false;
    }
    if (!Sprite::init()) return false;
    // The rectangle's size doubles as the content size, so the picture fills the node from its
    // lower-left corner.
    showRegion(texture, TextureRegion{texture->contentSize(), rect, false}, rect.size, Vec2::ZERO);
    return true;
}

// ---- picture ----

void Sprite::setFrameObject(SpriteFrame* frame) {
    if (frame == frame_) return;
    // The new frame is retained before the old one is released, so it stays alive even if the old
    // reference was what kept it.
    if (frame) frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
}

void Sprite::setTextureObject(Texture* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void Sprite::showRegion(Texture* texture, const TextureRegion& region, Size contentSize, Vec2 pictureOrigin) {
    setTextureObject(texture);
    region_ = region;
    pictureOrigin_ = pictureOrigin;
    // A null texture or a rectangle without positive width and height counts as no picture, and
    // draw() then queues nothing.
    hasPicture_ = texture != nullptr && region.rect.size.width > 0 && region.rect.size.height > 0;
    // The size must be settled before updateGeometry(), because flipping mirrors within the
    // content size, and an override may keep a size other than the one passed.
    applyPictureSize(contentSize);
    updateGeometry();
}

void Sprite::setFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Keeps the frame alive until the end of the function, where its fields are still read,
    // whatever happens to the sprite's own reference meanwhile.
    RetainGuard<SpriteFrame> keep(frame);
    setFrameObject(frame);
    // Finds the lower-left corner of the trimmed picture inside the untrimmed size. With original
    // 100x80, trimmed 60x40 and offset (5, -10), the margins are 20 and 20, so the origin is (25,
    // 10).
    const Size original = frame->originalSize();
    const Size trimmed = frame->rect().size;
    // The trimmed picture's centre sits `offset` away from the original centre.
    const Vec2 origin{(original.width - trimmed.width) / 2 + frame->offset().x,
                      (original.height - trimmed.height) / 2 + frame->offset().y};
    showRegion(frame->texture(), frame->region(), original, origin);
}

bool Sprite::setFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance()->find(frameName);
    if (!frame) return false;
    setFrame(frame);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    Texture* texture = textureCache()->load(file);
    if (!texture) {
        log("Sprite: setTexture(%s) failed; picture unchanged", file.c_str());
        return;
    }
    setTexture(texture);
}

void Sprite::setTexture(Texture* texture) {
    setFrameObject(nullptr);
    // A null texture gives a zero size and region, which leaves the sprite with nothing to draw.
    const Size size = texture ? texture->contentSize() : Size::ZERO;
    showRegion(texture, TextureRegion{size, Rect(Vec2::ZERO, size), false}, size, Vec2::ZERO);
}

void Sprite::setTextureRegion(const Rect& rect) {
    // Letting go of the frame does not lose the texture, since the sprite holds its own reference
    // to it.
    setFrameObject(nullptr);
    const Size size = texture_ ? texture_->contentSize() : Size::ZERO;
    showRegion(texture_, TextureRegion{size, rect, false}, rect.size, Vec2::ZERO);
}

void Sprite::setFlipX(bool flip) {
    if (flipX_ == flip) return;
    flipX_ = flip;
    updateGeometry();
}

void Sprite::setFlipY(bool flip) {
    if (flipY_ == flip) return;
    flipY_ = flip;
    updateGeometry();
}

void Sprite::updateGeometry() {
    const Size picture = region_.rect.size;
    const Size content = contentSize();
    // For content width 100, origin x 25 and picture width 60, a horizontal flip moves the origin
    // to 100 - 25 - 60 = 15: the 25 points that were on the left are now on the right.
    Vec2 origin = pictureOrigin_;
    // Flipping mirrors the picture inside the content size, offset included.
    if (flipX_) origin.x = content.width - origin.x - picture.width;
    if (flipY_) origin.y = content.height - origin.y - picture.height;
    const float x0 = origin.x, x1 = origin.x + picture.width;
    const float y0 = origin.y, y1 = origin.y + picture.height;
    // Picture coordinates from the top-left of the upright picture.
    const float left = flipX_ ? picture.width : 0, right = flipX_ ? 0 : picture.width;
    // Positions count y upwards but picture coordinates count from the top, so the unflipped
    // bottom edge takes picture.height. A flip swaps the two ends while the corner positions keep
    // their order.
    const float top = flipY_ ? picture.height : 0, bottom = flipY_ ? 0 : picture.height;
    // Rotation in the sheet is handled inside uv(), so the corners are the same for rotated and
    // upright regions. Colours stay unset until queueQuads() fills them.
    localQuad_.bl = {{x0, y0}, {}, region_.uv(left, bottom)};
    localQuad_.br = {{x1, y0}, {}, region_.uv(right, bottom)};
    localQuad_.tl = {{x0, y1}, {}, region_.uv(left, top)};
    localQuad_.tr = {{x1, y1}, {}, region_.uv(right, top)};
}

// ---- drawing ----

Rgba8 Sprite::vertexColor() const {
    const Rgb8 c = displayedColor();
    const uint8_t a = displayedOpacity();
    // Colour is premultiplied by opacity: (200, 100, 50) at opacity 128 becomes (100, 50, 25,
    // 128).
    return {scaled(c.r, a), scaled(c.g, a), scaled(c.b, a), a};
}

void Sprite::queueQuads(GlRenderer& renderer, const AffineTransform& world, const SpriteQuad* local,
                        std::size_t count) {
    auto* state = programState<ProgramState>();
    // The fallback state serves this call only and is not stored on the node.
    if (!state) state = ProgramState::getOrCreate(standardSpriteProgram());
    if (!state || !texture_ || count == 0) return;
    const Rgba8 color = vertexColor();
    // Small fixed batches keep this allocation-free for the usual 1 or 9 quads.
    constexpr std::size_t CHUNK = 16;
    // Twenty quads go out as a batch of 16 and one of 4. The buffer is refilled for each batch, so
    // this relies on addQuads() being finished with it on return.
    SpriteQuad out[CHUNK];
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(CHUNK, count - done);
        for (std::size_t i = 0; i < n; ++i) {
            const SpriteQuad& q = local[done + i];
            SpriteQuad& w = out[i];
            w.bl = {world.transformPoint(q.bl.position), color, q.bl.texCoord};
            w.br = {world.transformPoint(q.br.position), color, q.br.texCoord};
            w.tl = {world.transformPoint(q.tl.position), color, q.tl.texCoord};
            w.tr = {world.transformPoint(q.tr.position), color, q.tr.texCoord};
        }
        renderer.addQuads(texture_, state, blend_, out, n);
        done += n;
    }
}

void Sprite::draw(Renderer* renderer, const AffineTransform& world) {
    // Tested before the renderer is looked up, so an empty sprite costs almost nothing.
    if (!hasPicture_) return;
    GlRenderer* gl = GlRenderer::from(renderer);
    if (!gl) return;
    queueQuads(*gl, world, &localQuad_, 1);
}

}  // namespace frost
