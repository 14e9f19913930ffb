#pragma once
// A node that shows a picture: a texture, a rectangle of one, or a sprite
// frame (possibly rotated in its sheet, possibly trimmed).
//
// Content size is the picture's size in points: the rectangle's size, or a
// frame's original (untrimmed) size, in which a trimmed frame is drawn at its
// offset. Changing the frame or the texture region changes the content size.
// Colour and opacity tint the picture (vertex colour = displayed colour x
// displayed opacity, premultiplied). The default blend function is
// (ONE, ONE_MINUS_SRC_ALPHA) for the premultiplied textures the engine loads;
// the default program is the engine's standard position-texture-colour
// program, through its shared program state, so sprites of one texture batch
// into one draw call.
#include <string>

#include "frost/base/Geometry.h"
#include "frost/core/Node.h"
#include "frost/core/Protocols.h"
#include "frost/render/GlRenderer.h"
#include "frost/render/SpriteFrame.h"

namespace frost {

class ShaderProgram;
class SpriteFrame;
class Texture;

class Sprite : public Node, public BlendProtocol {
public:
    // A sprite showing nothing (no texture, zero rectangle).
    static Sprite* create();
    // The whole image of the file (through the texture cache); null when it
    // cannot be loaded.
    static Sprite* create(const std::string& file);
    // A cached frame; null when the name is unknown.
    static Sprite* createFromFrame(const std::string& frameName);
    static Sprite* createFromFrame(SpriteFrame* frame);
    // The whole texture, or a rectangle of it (texture points).
    static Sprite* createFromTexture(Texture* texture);
    static Sprite* createFromTexture(Texture* texture, const Rect& rect);

    ~Sprite() override;

    bool init() override;
    bool initFromFile(const std::string& file);
    // False for a null frame.
    bool initFromFrame(SpriteFrame* frame);
    bool initFromTexture(Texture* texture, const Rect& rect);

    // ---- picture ----
    // Shows the frame: texture, rectangle and content size (the frame's
    // original size) change together. Null is ignored.
    void setFrame(SpriteFrame* frame);
    // False (logged) when there is no frame of that name.
    bool setFrame(const std::string& frameName);
    // The frame shown, or null when the picture was set otherwise.
    SpriteFrame* frame() const { return frame_; }

    // The whole image of the file, or of the texture. A file that cannot be
    // loaded is logged and leaves the sprite as it was.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* texture() const { return texture_; }
    Texture* getTexture() const { return texture_; }

    // Shows that rectangle of the texture (texture points, not rotated);
    // the content size becomes the rectangle's size.
    void setTextureRegion(const Rect& rect);
    const Rect& textureRegion() const { return region_.rect; }
    bool isRegionRotated() const { return region_.rotated; }

    // Mirror the picture (inside the content size) without changing the
    // node's transform.
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    // ---- blend and program ----
    void setBlendFunc(const BlendFunc& blendFunc) override { blend_ = blendFunc; }
    BlendFunc blendFunc() const override { return blend_; }
    // program() and setProgram() come from Node (defined in this room).

    // ---- drawing ----
    void draw(Renderer* renderer, const AffineTransform& world) override;
    // The quad in the sprite's own coordinates (positions in points, colours
    // unset), for subclasses and tests.
    const SpriteQuad& localQuad() const { return localQuad_; }

protected:
    Sprite() = default;
    // Sets texture and region together; the content size becomes
    // `contentSize`, in which the picture lies at `pictureOrigin` (points
    // from the lower-left corner, before flipping).
    void showRegion(Texture* texture, const TextureRegion& region, Size contentSize, Vec2 pictureOrigin);
    // Gives the node the size of a newly shown picture. Nine-slice sprites
    // keep the size they were stretched to instead.
    virtual void applyPictureSize(const Size& size) { setContentSize(size); }
    // Rebuilds localQuad_ from the region, flips and placement.
    virtual void updateGeometry();
    // Queues quads (local coordinates) with the sprite's texture, state,
    // blend and displayed colour.
    void queueQuads(GlRenderer& renderer, const AffineTransform& world, const SpriteQuad* local, std::size_t count);
    Rgba8 vertexColor() const;
    const TextureRegion& region() const { return region_; }
    Vec2 pictureOrigin() const { return pictureOrigin_; }
    bool hasPicture() const { return hasPicture_; }

private:
    void setFrameObject(SpriteFrame* frame);
    void setTextureObject(Texture* texture);

    Texture* texture_ = nullptr;    // retained
    SpriteFrame* frame_ = nullptr;  // retained
    TextureRegion region_;
    Vec2 pictureOrigin_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    SpriteQuad localQuad_{};
    bool hasPicture_ = false;
};

// The program a node draws with (its program state's), or null.
ShaderProgram* programOf(const Node* node);
// Gives the node the program's shared state, undoing a custom state.
void setProgramOf(Node* node, ShaderProgram* program);

}  // namespace frost
